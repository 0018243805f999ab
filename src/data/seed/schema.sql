-- Schema of the delivered database. Text columns use the connection's
-- Unicode-aware NOCASE collation, so "=" ignores letter case for every
-- letter, not only ASCII. Booleans are -1 (true) and 0 (false).

CREATE TABLE Chemical (
    ID          INTEGER PRIMARY KEY,
    NameSE      TEXT COLLATE NOCASE,
    NameEN      TEXT COLLATE NOCASE,
    NameGE      TEXT COLLATE NOCASE,
    NickNameSE  TEXT COLLATE NOCASE,
    NickNameEN  TEXT COLLATE NOCASE,
    NickNameGE  TEXT COLLATE NOCASE,
    NoteSE      TEXT COLLATE NOCASE,
    NoteEN      TEXT COLLATE NOCASE,
    NoteGE      TEXT COLLATE NOCASE,
    Formula     TEXT COLLATE NOCASE,
    FormulaRTF  TEXT,
    Egen        INTEGER NOT NULL DEFAULT 0,
    Med         INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Conc (
    ID               INTEGER PRIMARY KEY,
    ConcentrationSE  TEXT COLLATE NOCASE,
    ConcentrationEN  TEXT COLLATE NOCASE,
    ConcentrationDE  TEXT COLLATE NOCASE,
    Egen             INTEGER NOT NULL DEFAULT 0,
    Med              INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Temp (
    ID    INTEGER PRIMARY KEY,
    Temp  TEXT COLLATE NOCASE,
    Egen  INTEGER NOT NULL DEFAULT 0,
    Med   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Metal (
    ID             INTEGER PRIMARY KEY,
    Name           TEXT COLLATE NOCASE,
    Description    TEXT COLLATE NOCASE,
    NameEN         TEXT COLLATE NOCASE,
    DescriptionEN  TEXT COLLATE NOCASE,
    Egen           INTEGER NOT NULL DEFAULT 0,
    Med            INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Plast (
    ID             INTEGER PRIMARY KEY,
    Name           TEXT COLLATE NOCASE,
    Description    TEXT COLLATE NOCASE,
    NameEN         TEXT COLLATE NOCASE,
    DescriptionEN  TEXT COLLATE NOCASE,
    Egen           INTEGER NOT NULL DEFAULT 0,
    Med            INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Tight (
    ID             INTEGER PRIMARY KEY,
    Name           TEXT COLLATE NOCASE,
    Description    TEXT COLLATE NOCASE,
    NameEN         TEXT COLLATE NOCASE,
    DescriptionEN  TEXT COLLATE NOCASE,
    NameDE         TEXT COLLATE NOCASE,
    DescriptionDE  TEXT COLLATE NOCASE,
    Egen           INTEGER NOT NULL DEFAULT 0,
    Med            INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Misc (
    ID             INTEGER PRIMARY KEY,
    Name           TEXT COLLATE NOCASE,
    Description    TEXT COLLATE NOCASE,
    NameEN         TEXT COLLATE NOCASE,
    DescriptionEN  TEXT COLLATE NOCASE,
    Egen           INTEGER NOT NULL DEFAULT 0,
    Med            INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE relMetal (
    ChemID    INTEGER NOT NULL,
    ConcID    INTEGER NOT NULL,
    TempID    INTEGER NOT NULL,
    MetalID   INTEGER NOT NULL,
    TheValue  TEXT NOT NULL,
    Egen      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ChemID, ConcID, TempID, MetalID)
);

CREATE TABLE relPlast (
    ChemID    INTEGER NOT NULL,
    ConcID    INTEGER NOT NULL,
    TempID    INTEGER NOT NULL,
    PlastID   INTEGER NOT NULL,
    TheValue  TEXT NOT NULL,
    Egen      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ChemID, ConcID, TempID, PlastID)
);

CREATE TABLE relTight (
    ChemID    INTEGER NOT NULL,
    ConcID    INTEGER NOT NULL,
    TempID    INTEGER NOT NULL,
    TightID   INTEGER NOT NULL,
    TheValue  TEXT NOT NULL,
    Egen      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ChemID, ConcID, TempID, TightID)
);

CREATE TABLE relMisc (
    ChemID    INTEGER NOT NULL,
    ConcID    INTEGER NOT NULL,
    TempID    INTEGER NOT NULL,
    MiscID    INTEGER NOT NULL,
    TheValue  TEXT NOT NULL,
    Egen      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ChemID, ConcID, TempID, MiscID)
);

-- The highest ID given so far in each entity table, in the maker's range
-- (1 to 999999999) and in the range of the user's own rows (1000000000 up),
-- 0 while none was given. New rows take the next one, so an ID is never
-- given twice, not even after its row was deleted.
CREATE TABLE IdCounter (
    TableName    TEXT PRIMARY KEY,
    LastMakerId  INTEGER NOT NULL,
    LastOwnId    INTEGER NOT NULL
);
