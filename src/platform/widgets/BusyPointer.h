#pragma once

// The busy pointer while a query or transfer runs; restored at the end of
// the scope or earlier by restore().
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void restore();

private:
    bool m_on = true;
};
