/*
 * Drives the frmUPD dialog through downloading a value file, storing it as Upd.skv, importing it
 * into the database and reporting by message box. Each test builds a fresh Fixture (temporary
 * folder, recording platform, shown dialog), chooses the download source, clicks cmdImport and
 * then checks boxes, files, database and window state. The source is either the small HTTP server
 * here or a downloader callback that hands over bytes directly. The server runs in the test's own
 * thread, so it answers only because the click keeps the event loop running until the download has
 * ended. Address, limits and callbacks must therefore be set before the click.
 */
#include "state/Globals.h"
#include "support/GuiHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"
#include "texts/Texter.h"
#include "update/widgets/frmUPD.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Answers every request on the event loop with one status and body.
class HttpServer : public QObject {
public:
    // Read when a request is complete, so a test must choose it before the click that sends the
    // request.
    enum class Answer {
        Whole,     // status, headers and body at once
        Silent,    // reads the request and never answers
        BrokenOff, // headers and half the body, then the connection ends
        Trickle,   // the headers, then the body in small pieces 100 ms apart
        Drip,      // the headers, then one byte of the body every dripMs, never all of it
    };
    // Used for the status line of the shared head; Drip writes its own head and ignores both this
    // and body.
    int status = 200;
    QByteArray body;
    // Counts complete requests, not connections, so a test can tell that exactly one download was
    // made or that a local file address sent none here.
    int requests = 0;
    Answer answer = Answer::Whole;
    int dripMs = 100;

    HttpServer()
    {
        // Port 0 lets the system pick a free port, which url() then reads back; a fixed port could
        // clash with another process.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("no local server");
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Values.skv").arg(m_server.serverPort()); }

private:
    void accept()
    {
        // One newConnection signal may stand for several waiting sockets, so the queue is drained.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // TCP may deliver the request in several readyRead signals, so each socket gathers its
            // own bytes. The buffer is shared with the lambda and goes when the socket is deleted
            // and its connections with it.
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                if (request->contains("\r\n\r\n"))
                    return; // answered already
                *request += socket->readAll();
                // The blank line ends the headers of a request without a body, so nothing is
                // answered before it has arrived.
                if (!request->contains("\r\n\r\n"))
                    return;
                ++requests;
                // Content-Length gives the full body size even when an answer sends less; that is
                // how the client can tell a broken transfer from a complete one.
                const QByteArray head = "HTTP/1.1 " + QByteArray::number(status)
                    + (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: text/plain\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
                switch (answer) {
                case Answer::Whole:
                    socket->write(head + body);
                    socket->disconnectFromHost();
                    break;
                // The socket stays open without a byte sent, so the client's own time limit has to
                // end the wait.
                case Answer::Silent:
                    break;
                case Answer::BrokenOff:
                    socket->write(head + body.left(body.size() / 2));
                    // abort() drops whatever is still in the write buffer, so the headers and half
                    // body must be pushed out first.
                    socket->flush();
                    socket->abort();
                    break;
                case Answer::Drip: {
                    // Promises 1000000 bytes; at one byte per dripMs, 100 ms by default, that
                    // would take over a day, so the client's limits end it.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000000\r\n\r\n");
                    // The timer is a child of the socket and stops existing with it, so no tick
                    // can write to a deleted socket after the client hangs up.
                    auto* timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                    timer->start(dripMs);
                    break;
                }
                case Answer::Trickle: {
                    socket->write(head);
                    // The lambda eats this copy from the front, 16 bytes a tick, and leaves body
                    // itself intact. The 83 bytes of kValueFile go out in six pieces, about 600 ms
                    // in all and roughly 160 bytes a second.
                    auto rest = std::make_shared<QByteArray>(body);
                    auto* timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [socket, rest, timer] {
                        socket->write(rest->left(16));
                        rest->remove(0, 16);
                        if (rest->isEmpty()) {
                            timer->stop();
                            socket->disconnectFromHost();
                        }
                    });
                    timer->start(100);
                    break;
                }
                }
            });
            // Nothing else deletes the sockets before the server goes; deleteLater waits until the
            // signal handlers running on the socket have returned.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
};

// An address where nothing listens.
QString refusingUrl()
{
    // Listening briefly makes the system name a free port, and closing it again leaves that port
    // with no listener, so a connection is refused at once instead of timing out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/Values.skv").arg(port);
}

// One new chemical, 900, and one grade line. Counted from 0, field 2 of that line is the
// concentration, 13 the temperature, 14 "+" and 15 "-". The degree sign is the single Windows-1252
// byte 272 octal; a hex escape would swallow the C after it as another digit.
const QByteArray kValueFile = QByteArrayLiteral("ID;Formel;Namn\r\n"
                                                "900;Fx;Testsyra;Test acid;Testsaure;;;;;;\r\n"
                                                ";;10%;;;;;;;;;;;20\272C;+;-");
// The grade of field 15 of kValueFile's value line, once imported.
QString plastGrade()
{
    // ConcID -1 is where the grade lands when the line's concentration field is empty, as in the
    // documents of the failed import tests. With "10%" in that field, the same grade is looked up
    // under ConcID 3.
    return SqlValue(QStringLiteral("SELECT TheValue FROM relPlast WHERE ChemID = 900 AND ConcID = -1 AND TempID = 1 "
                                   "AND PlastID = 6"));
}

// An Upd.skv left from earlier. Its chemical 950 serves as a marker: if it turns up in the
// database, the old file was imported instead of the download.
const QByteArray kStale = QByteArrayLiteral("ID\r\n950;Fx;Gammal;;;;;;;;\r\n");

// The member order matters: dlg is declared last and so destroyed first, while the recording
// platform and the folder still exist.
struct Fixture {
    TestFolder folder{TestFolder::Data::Delivered};
    RecordingPlatform rec;
    std::unique_ptr<frmUPD> dlg;

    Fixture()
    {
        // The globals are started before the dialog is constructed, since the dialog takes its
        // texts from them as it is built.
        folder.startGlobals();
        dlg = std::make_unique<frmUPD>();
        dlg->show();
    }

    void setAddress(const QString& address)
    {
        // Changes one field of a copy of the current settings, so the others are written back as
        // they were.
        Config config = InstallationConfig();
        config.valueFileUrl = address;
        SetInstallationConfig(config);
    }

    QPushButton* button(const char* name) const { return dlg->findChild<QPushButton*>(QLatin1String(name)); }
    QLabel* label(const char* name) const { return dlg->findChild<QLabel*>(QLatin1String(name)); }
    bool valueFileExists() const { return QFile::exists(folder.file(QStringLiteral("Upd.skv"))); }
    // Returns an empty array both for an empty file and for one that can't be opened;
    // valueFileExists() tells the two apart.
    QByteArray valueFile() const
    {
        QFile f(folder.file(QStringLiteral("Upd.skv")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void click() { button("cmdImport")->click(); }

    // A refused download: the old value file and the database as they were,
    // the window ready for another try.
    void checkNothingWrittenAndReady(const QString& databaseBefore) const
    {
        // Holds only if the test wrote kStale to Upd.skv before the click. A failing check here
        // returns from this helper alone, so a caller with further steps must ask
        // QTest::currentTestFailed() before going on.
        QCOMPARE(valueFile(), kStale);
        QCOMPARE(DatabaseDump(), databaseBefore);
        QVERIFY(dlg->isVisible());
        QVERIFY(button("cmdImport")->isEnabled());
        QVERIFY(button("cmdClose")->isEnabled());
        QVERIFY(label("lblInfo")->isHidden());
    }

    // The download from the local server, which answers the value file its
    // way, under the limits the test allows.
    void serve(HttpServer& server, HttpServer::Answer answer, const DownloadLimits& limits)
    {
        server.answer = answer;
        server.body = kValueFile;
        setAddress(server.url());
        // The dialog still asks for its own limits, which rec.askedLimits records; these replace
        // them for the actual transfer, so a time-out can be tested in milliseconds.
        rec.realLimits = limits;
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner once for each row of
// it. Every run builds its own Fixture, so no row sees the files or database changes of another.
class TestFrmUpd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts();
    void escapeCloses();
    void importsDownloadedFile_data();
    void importsDownloadedFile();
    void nothingChanged();
    void deliveredSample();
    void emptyDocument_data();
    void emptyDocument();
    void failedTransfer_data();
    void failedTransfer();
    void transferTrouble_data();
    void transferTrouble();
    void aDownloadThatTricklesIsGivenUp_data();
    void aDownloadThatTricklesIsGivenUp();
    void refusesWhatIsNoValueFile_data();
    void refusesWhatIsNoValueFile();
    void busyWhileDownloading();
    void fileHoldsTheDownloadDuringImport();
    void failedImportReportsWhatWasStored_data();
    void failedImportReportsWhatWasStored();
};

void TestFrmUpd::texts()
{
    Fixture f;
    QCOMPARE(f.dlg->windowTitle(), TextTillAndra(QStringLiteral("R0077")));
    QCOMPARE(f.button("cmdImport")->text(), TextTillAndra(QStringLiteral("R0275")));
    QCOMPARE(f.button("cmdImport")->toolTip(), TextTillAndra(QStringLiteral("R0276")));
    QCOMPARE(f.button("cmdClose")->text(), TextTillAndra(QStringLiteral("R0273")));
    QCOMPARE(f.button("cmdClose")->toolTip(), TextTillAndra(QStringLiteral("R0274")));
    QCOMPARE(f.label("lblBesk")->text(), TextTillAndra(QStringLiteral("R0277")));
    QCOMPARE(f.label("lblInfo")->text(), TextTillAndra(QStringLiteral("R0278")));
    QVERIFY(f.label("lblInfo")->isHidden());
    QVERIFY(f.label("lblPost")->text().isEmpty());
    QVERIFY(f.button("cmdImport")->isDefault());
    QVERIFY(!f.dlg->windowIcon().isNull());
}

void TestFrmUpd::escapeCloses()
{
    Fixture f;
    int downloads = 0;
    // Stands in for the transfer, so a download started by mistake would be counted without
    // touching network or files.
    f.rec.downloader = [&](const QUrl&) {
        ++downloads;
        return DownloadResult{};
    };
    PressKey(f.dlg.get(), Qt::Key_Escape);
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.dlg->result(), int(QDialog::Rejected));
    QCOMPARE(downloads, 0);
    QVERIFY(f.rec.boxes.isEmpty());
}

void TestFrmUpd::importsDownloadedFile_data()
{
    // "http" and "file" are marks that the test turns into real addresses, since the port and the
    // folder are known only at run time; other text is used as it stands.
    QTest::addColumn<QString>("address"); // "http": the local server
    QTest::addColumn<bool>("stale");

    QTest::newRow("http") << "http" << false;
    QTest::newRow("http over a stale Upd.skv") << "http" << true;
    QTest::newRow("relative path from the program folder") << "Sample.skv" << false;
    QTest::newRow("file URL") << "file" << false;
}

void TestFrmUpd::importsDownloadedFile()
{
    QFETCH(QString, address);
    QFETCH(bool, stale);
    Fixture f;
    HttpServer server;
    server.body = kValueFile;
    // Written for the http rows too, where it has no part: the request count below shows which
    // source was used.
    f.folder.write(QStringLiteral("Sample.skv"), kValueFile);
    if (address == QLatin1String("http"))
        f.setAddress(server.url());
    else if (address == QLatin1String("file"))
        f.setAddress(QUrl::fromLocalFile(f.folder.file(QStringLiteral("Sample.skv"))).toString());
    else
        f.setAddress(address);
    if (stale)
        f.folder.write(QStringLiteral("Upd.skv"), kStale);

    f.click();

    QCOMPARE(server.requests, address == QLatin1String("http") ? 1 : 0);
    QCOMPARE(f.rec.boxes.size(), 1);
    // New chemical, "+" and "-": three changes; the blank grades are none.
    QCOMPARE(f.rec.boxes[0].text, QStringLiteral("3 ") + TextTillAndra(QStringLiteral("R0078")));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Information));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(TextTillAndra(QStringLiteral("R0079"))));
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.dlg->result(), int(QDialog::Accepted));
    QVERIFY(!f.valueFileExists());
    // The label keeps the text of the last chemical handled, also after the window has closed.
    QCOMPARE(f.label("lblPost")->text(), QStringLiteral("Kemikalie: Testsyra"));
    // The grade line names no chemical, so finding it under 900 shows that it belongs to the
    // chemical line above it. ConcID 3 and TempID 1 are the rows matched by 10% and 20 degrees.
    QCOMPARE(SqlValue(QStringLiteral("SELECT TheValue FROM relPlast WHERE ChemID = 900 AND ConcID = 3 AND TempID = 1 "
                                     "AND PlastID = 6")),
             QStringLiteral("-"));
    // 950 exists only in the stale file, so a count of 0 shows that the download replaced the old
    // Upd.skv before the import read it.
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = 950")), QStringLiteral("0"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestFrmUpd::nothingChanged()
{
    Fixture f;
    // A header line alone is a valid value file with nothing to store, which must give the "no
    // changes" message and still close the window.
    f.rec.downloader = [](const QUrl&) { return DownloadResult{true, QByteArrayLiteral("ID;Formel;Namn"), 0, {}}; };
    f.click();
    QCOMPARE(f.rec.boxes.size(), 1);
    QCOMPARE(f.rec.boxes[0].text, TextTillAndra(QStringLiteral("R0080")));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Information));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(TextTillAndra(QStringLiteral("R0079"))));
    QVERIFY(!f.dlg->isVisible());
    QVERIFY(!f.valueFileExists());
}

void TestFrmUpd::deliveredSample()
{
    Fixture f;
    QFile sample(QStringLiteral(REAGEX_SOURCE_DIR "/src/data/seed/Values.skv"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    // No address is set here: the delivered configuration leads to Values.skv in the program
    // folder, as busyWhileDownloading() checks.
    f.folder.write(QStringLiteral("Values.skv"), sample.readAll());
    // The names and notes of four delivered chemicals joined into one string, so that any text the
    // import altered shows up in a single comparison.
    const QString texts =
        QStringLiteral("SELECT group_concat(Formula || NameSE || NameEN || NameGE || NoteSE || NoteEN "
                       "|| NoteGE || NickNameSE || NickNameEN || NickNameGE, '|') FROM Chemical "
                       "WHERE ID IN (2, 15, 20, 36)");
    const QString before = SqlValue(texts);

    f.click();

    // The sample agrees with the delivered data where both have a grade: what
    // it counts are its new chemical and the grades the delivered data lacks.
    QCOMPARE(f.rec.boxes.size(), 1);
    QCOMPARE(f.rec.boxes[0].text, QStringLiteral("102 ") + TextTillAndra(QStringLiteral("R0078")));
    QCOMPARE(SqlValue(texts), before);
    QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = 75")), QStringLiteral("Kaliumklorid"));
    // The grades must land on concentrations and temperatures that exist; a label that failed to
    // match and was added as new would raise these counts.
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Conc")), QStringLiteral("9"));
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Temp")), QStringLiteral("5"));
}

void TestFrmUpd::emptyDocument_data()
{
    QTest::addColumn<bool>("stale");
    QTest::newRow("no Upd.skv before") << false;
    QTest::newRow("stale Upd.skv stays") << true;
}

void TestFrmUpd::emptyDocument()
{
    QFETCH(bool, stale);
    Fixture f;
    // Status 200 with the default empty body: the transfer succeeds, but there is nothing to
    // import.
    HttpServer server;
    f.setAddress(server.url());
    if (stale)
        f.folder.write(QStringLiteral("Upd.skv"), kStale);

    f.click();

    QCOMPARE(server.requests, 1);
    QCOMPARE(f.rec.boxes.size(), 1);
    QCOMPARE(f.rec.boxes[0].text,
             TextTillAndra(QStringLiteral("R0074")) + QStringLiteral("\r\n\r\n")
                 + TextTillAndra(QStringLiteral("R0075")) + QStringLiteral("\r\n\r\n")
                 + TextTillAndra(QStringLiteral("R0076")));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Exclamation));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(TextTillAndra(QStringLiteral("R0077"))));
    // Unlike a failed transfer, an empty document closes the window, although nothing was
    // imported.
    QVERIFY(!f.dlg->isVisible());
    // The empty download must neither create Upd.skv nor overwrite an old one, and the check on
    // 950 below shows that the old one isn't imported in its place.
    QCOMPARE(f.valueFileExists(), stale);
    if (stale)
        QCOMPARE(f.valueFile(), kStale);
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = 950")), QStringLiteral("0"));
}

void TestFrmUpd::failedTransfer_data()
{
    QTest::addColumn<bool>("refused"); // else the server answers 404
    QTest::addColumn<bool>("stale");
    // The HTTP status when the server answered; otherwise Qt's network error code, which is 1 for
    // a refused connection.
    QTest::addColumn<QString>("number");

    QTest::newRow("404") << false << false << "404";
    QTest::newRow("404, stale Upd.skv stays") << false << true << "404";
    QTest::newRow("connection refused") << true << false << "1";
    QTest::newRow("connection refused, stale Upd.skv stays") << true << true << "1";
}

void TestFrmUpd::failedTransfer()
{
    QFETCH(bool, refused);
    QFETCH(bool, stale);
    QFETCH(QString, number);
    Fixture f;
    HttpServer server;
    server.status = 404;
    server.body = kValueFile; // an error page is never imported
    // The server is already listening when refusingUrl() asks for a port, so the two can't get the
    // same one.
    f.setAddress(refused ? refusingUrl() : server.url());
    if (stale)
        f.folder.write(QStringLiteral("Upd.skv"), kStale);

    f.click();

    QCOMPARE(f.rec.boxes.size(), 1);
    const QString text = f.rec.boxes[0].text;
    // Only the frame of the message is compared, because the text between the brackets comes from
    // the network layer and may differ between systems.
    QVERIFY2(text.startsWith(TextTillAndra(QStringLiteral("R0026")) + QLatin1Char(' ') + number + QStringLiteral(" (")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(") in procedure cmdImport_Click in Form frmUPD")), qPrintable(text));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Critical));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(gTitel));
    // The window stays open for another try.
    QVERIFY(f.dlg->isVisible());
    QVERIFY(f.button("cmdImport")->isEnabled());
    QVERIFY(f.button("cmdClose")->isEnabled());
    QVERIFY(f.label("lblInfo")->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(f.valueFileExists(), stale);
    // 900 would have come from the error page's body and 950 from the stale file; neither may be
    // stored.
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID IN (900, 950)")), QStringLiteral("0"));
}

void TestFrmUpd::transferTrouble_data()
{
    // The enum travels as int, which QTest can store without a metatype being registered for it.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error"); // start of the message's error; empty: the file is imported

    QTest::newRow("server never answers")
        << int(HttpServer::Answer::Silent) << "Fel 35761 (The server did not answer in time)";
    // Only the start is fixed, as the error number depends on how the break is noticed; the test
    // then rules out a 200 and the word "canceled".
    QTest::newRow("transfer breaks after the headers") << int(HttpServer::Answer::BrokenOff) << "Fel ";
    // Longer in all than the time-out, but never silent that long.
    QTest::newRow("slow transfer that keeps sending") << int(HttpServer::Answer::Trickle) << QString();
}

void TestFrmUpd::transferTrouble()
{
    QFETCH(int, answer);
    QFETCH(QString, error);
    Fixture f;
    HttpServer server;
    // A silence limit of 400 ms, while Trickle pauses only 100 ms between pieces; the other three
    // limits are too wide to matter here.
    f.serve(server, HttpServer::Answer(answer), DownloadLimits{400, 600000, 30000, 512});

    QElapsedTimer timer;
    timer.start();
    f.click();

    QCOMPARE(f.rec.askedLimits.size(), 1);
    const DownloadLimits asked = f.rec.askedLimits[0];
    // What the dialog asked for, not the 400 ms in force: 30 seconds of silence, ten minutes in
    // all, and at least 512 bytes a second once 30 seconds have passed.
    QCOMPARE(asked.silenceMs, 30000);
    QCOMPARE(asked.totalMs, 600000);
    QCOMPARE(asked.floorAfterMs, 30000);
    QCOMPARE(asked.floorBytesPerSecond, 512);
    QCOMPARE(f.rec.boxes.size(), 1);
    const QString text = f.rec.boxes[0].text;
    if (error.isEmpty()) {
        // Shows that the row tests what it should: six pieces at 100 ms take longer than the 400
        // ms limit, yet the file is imported because the limit counts silence and not total time.
        QVERIFY2(timer.elapsed() > 400, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(text, QStringLiteral("3 ") + TextTillAndra(QStringLiteral("R0078")));
        QVERIFY(!f.dlg->isVisible());
        return;
    }
    QVERIFY2(text.startsWith(error), qPrintable(text));
    // A success status is never shown as the error.
    QVERIFY2(!text.startsWith(QStringLiteral("Fel 200 ")), qPrintable(text));
    // Qt words an aborted request as "Operation canceled"; a user who cancelled nothing should see
    // the real cause.
    QVERIFY2(!text.contains(QStringLiteral("canceled")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(") in procedure cmdImport_Click in Form frmUPD")), qPrintable(text));
    // Well under the 30 seconds the dialog asked for, so the replaced limit must have ended the
    // wait.
    QVERIFY(timer.elapsed() < 10000);
    QVERIFY(f.dlg->isVisible());
    QVERIFY(f.button("cmdImport")->isEnabled());
    QVERIFY(!f.valueFileExists());
    QCOMPARE(SqlValue(QStringLiteral("SELECT count(*) FROM Chemical WHERE ID = 900")), QStringLiteral("0"));
}

void TestFrmUpd::aDownloadThatTricklesIsGivenUp_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<int>("floorAfterMs");
    QTest::addColumn<int>("floorBytesPerSecond");
    QTest::addColumn<bool>("givenUp"); // else imported

    // Never silent for the 5 seconds the test allows.
    QTest::newRow("a byte now and then, past the whole limit")
        << int(HttpServer::Answer::Drip) << 1500 << 1000000 << 0 << true;
    QTest::newRow("a byte now and then, below the floor")
        << int(HttpServer::Answer::Drip) << 60000 << 600 << 100 << true;
    // The counterpart that must pass: 16 bytes every 100 ms is about 160 bytes a second against a
    // floor of 50. The row above it drips only 10 a second against 100.
    QTest::newRow("slow, above the floor") << int(HttpServer::Answer::Trickle) << 60000 << 300 << 50 << false;
}

// The server keeps sending, a byte every 100 ms, so the silence never ends
// the download: the whole limit or the floor does, with a message of its
// own, nothing written and the window ready for another try.
void TestFrmUpd::aDownloadThatTricklesIsGivenUp()
{
    QFETCH(int, answer);
    QFETCH(int, totalMs);
    QFETCH(int, floorAfterMs);
    QFETCH(int, floorBytesPerSecond);
    QFETCH(bool, givenUp);
    Fixture f;
    HttpServer server;
    // checkNothingWrittenAndReady() compares Upd.skv with exactly this content.
    f.folder.write(QStringLiteral("Upd.skv"), kStale);
    f.serve(server, HttpServer::Answer(answer), DownloadLimits{5000, totalMs, floorAfterMs, floorBytesPerSecond});
    const QString before = DatabaseDump();

    QElapsedTimer timer;
    timer.start();
    f.click();

    QCOMPARE(f.rec.boxes.size(), 1);
    if (!givenUp) {
        QCOMPARE(f.rec.boxes[0].text, QStringLiteral("3 ") + TextTillAndra(QStringLiteral("R0078")));
        QVERIFY(!f.dlg->isVisible());
        return;
    }
    // Timers may fire a little early.
    const int limit = std::min(totalMs, floorAfterMs);
    // Whichever limit comes first decides: 1500 ms in the first row, 600 ms in the second, with
    // 1350 and 540 as the earliest accepted times.
    QVERIFY2(timer.elapsed() >= limit * 9 / 10, qPrintable(QString::number(timer.elapsed())));
    // At most 4500 and 3600 ms, both below the 5000 ms of allowed silence, so the silence limit
    // can't be what ended the download.
    QVERIFY2(timer.elapsed() < limit + 3000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(f.rec.boxes[0].text, TextTillAndra(QStringLiteral("R0081")));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Exclamation));
    QCOMPARE(f.rec.boxes[0].title, std::optional<QString>(TextTillAndra(QStringLiteral("R0077"))));
    f.checkNothingWrittenAndReady(before);
    // A failed check inside the helper doesn't stop this function, so the remaining steps are
    // skipped by hand.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QApplication::overrideCursor() == nullptr);
    PressKey(f.dlg.get(), Qt::Key_Escape);
    QVERIFY(!f.dlg->isVisible());
}

void TestFrmUpd::refusesWhatIsNoValueFile_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason"); // empty: imported
    QTest::addColumn<QString>("name");   // imported: the stored Swedish name of chemical 900

    const QByteArray valueFile = kValueFile;
    // The NUL goes in after the 16 bytes of the header line and "900;", so it is found in the
    // middle of the data and not just at the start.
    QTest::newRow("NUL byte") << valueFile.left(20) + '\0' + valueFile.mid(20) << "holds a NUL byte" << QString();
    QTest::newRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + valueFile << "UTF-8 byte-order mark" << QString();
    // The size is given because the constructor would otherwise stop at the first NUL. The
    // document holds NUL bytes too, yet the message must name the byte-order mark, the more useful
    // reason.
    QTest::newRow("UTF-16 byte-order mark, little-endian")
        << QByteArray("\xFF\xFEI\0D\0", 6) << "UTF-16 byte-order mark" << QString();
    QTest::newRow("UTF-16 byte-order mark, big-endian")
        << QByteArray("\xFE\xFF\0I\0D", 6) << "UTF-16 byte-order mark" << QString();
    // Blanks and line ends before the first "<" must not hide a web page.
    QTest::newRow("error page") << QByteArray(" \r\n\t<!DOCTYPE html><html><body>Not here</body></html>")
                                << "is a web page" << QString();
    // The counterpart: "<" counts only as the first character that isn't blank.
    QTest::newRow("a \"<\" further on is text")
        << QByteArray("ID;<Formel>\r\n900;<x>;Testsyra;;;;;;;;") << QString() << "Testsyra";
    // "Frätande" and "º" as UTF-8 would overwrite the delivered texts with "FrÃ¤tande".
    QTest::newRow("UTF-8 without byte-order mark")
        << QByteArray("ID\r\n900;Fx;Fr\xC3\xA4tande;;;;;;;;\r\n;;;;;;;;;;;;;20\xC2\xBA"
                      "C;+")
        << "is UTF-8 text" << QString();
    QTest::newRow("UTF-8 of four bytes") << QByteArray("ID\r\n900;Fx;\xF0\x9F\xA7\xAA;;;;;;;;") << "is UTF-8 text"
                                         << QString();
    // None of these bytes forms a valid UTF-8 sequence, so the text is read as Windows-1252, where
    // E4, E5, F6 and 80 are ä, å, ö and €.
    QTest::newRow("Windows-1252 letters")
        << QByteArray("ID\r\n900;Fx;Fr\xE4tande \xE5 \xF6 \x80;;;;;;;;") << QString() << "Frätande å ö €";
    // C3 A4 alone would be valid UTF-8, but the last byte, E4, opens a three-byte sequence that
    // never comes. The whole document must be valid to be refused, so this one is imported byte
    // for byte.
    QTest::newRow("Windows-1252 letter at the end")
        << QByteArray("ID\r\n900;Fx;Fr\xC3\xA4tande;;;;;;;;\xE4") << QString() << "FrÃ¤tande";
    QTest::newRow("UTF-8 beside a Windows-1252 letter")
        << QByteArray("ID\r\n900;Fx;\xC3\xA4 \xE4;;;;;;;;") << QString() << "Ã¤ ä";
    // C0 AF would be "/" in two bytes where one is enough, which UTF-8 forbids, so the bytes count
    // as two Windows-1252 letters.
    QTest::newRow("overlong form is no UTF-8") << QByteArray("ID\r\n900;Fx;\xC0\xAF;;;;;;;;") << QString() << "À¯";
    // ED A0 80 would encode U+D800, half of a surrogate pair and not allowed in UTF-8. As
    // Windows-1252 it is í, a no-break space and €.
    QTest::newRow("surrogate is no UTF-8")
        << QByteArray("ID\r\n900;Fx;\xED\xA0\x80;;;;;;;;") << QString() << "í\u00A0€";
}

void TestFrmUpd::refusesWhatIsNoValueFile()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    QFETCH(QString, name);
    Fixture f;
    f.folder.write(QStringLiteral("Upd.skv"), kStale);
    f.rec.downloader = [&](const QUrl&) { return DownloadResult{true, document, 0, {}}; };
    const QString before = DatabaseDump();

    f.click();

    QCOMPARE(f.rec.boxes.size(), 1);
    const QString text = f.rec.boxes[0].text;
    if (reason.isEmpty()) {
        // One change, the new chemical: the documents that are accepted hold no grade lines.
        QCOMPARE(text, QStringLiteral("1 ") + TextTillAndra(QStringLiteral("R0078")));
        QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = 900")), name);
        return;
    }
    QVERIFY2(text.startsWith(QStringLiteral("Fel 321 (Invalid file format: ")), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(") in procedure cmdImport_Click in Form frmUPD")), qPrintable(text));
    QCOMPARE(f.rec.boxes[0].flags, int(Msg::Critical));
    f.checkNothingWrittenAndReady(before);
}

void TestFrmUpd::busyWhileDownloading()
{
    Fixture f;
    bool checked = false;
    f.rec.downloader = [&](const QUrl& url) {
        checked = true;
        // QVERIFY and QCOMPARE leave the function with a plain return, which a lambda returning a
        // DownloadResult can't do. The inner lambda returns nothing, so a failed check ends only
        // it and the download still gets its result.
        [&] {
            QVERIFY(!f.button("cmdImport")->isEnabled());
            QVERIFY(!f.button("cmdClose")->isEnabled());
            // The pointer is tested first because overrideCursor() is null when no cursor is set.
            QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
            // Neither the close box nor Esc ends the window halfway.
            f.dlg->close();
            PressKey(f.dlg.get(), Qt::Key_Escape);
            QVERIFY(f.dlg->isVisible());
            QCOMPARE(url, QUrl::fromLocalFile(f.folder.file(QStringLiteral("Values.skv"))));
        }();
        // Success with no content, which ends in the single message for an empty document and
        // closes the window.
        return DownloadResult{true, {}, 0, {}};
    };
    f.click();
    // Without this the test would pass even if the downloader were never called and none of the
    // checks inside had run.
    QVERIFY(checked);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!f.dlg->isVisible());
    QCOMPARE(f.rec.boxes.size(), 1);
}

void TestFrmUpd::fileHoldsTheDownloadDuringImport()
{
    Fixture f;
    // Bytes that must arrive unchanged: a lone LF, Windows-1252, no final line end;
    // the last line stops the import, so its message comes while Upd.skv exists.
    const QByteArray body = QByteArrayLiteral("ID\n;x\r\n900;Fx;S\xE4ure;;;;;;;;\r\n901;Fx");
    f.rec.downloader = [&](const QUrl&) { return DownloadResult{true, body, 0, {}}; };
    QByteArray during;
    bool infoShown = false;
    f.rec.onBox = [&](const RecordingPlatform::Box&) {
        // Only the first message appears while the import is at work; the report that follows must
        // not overwrite what was caught here.
        if (f.rec.boxes.size() == 1) {
            during = f.valueFile();
            infoShown = f.label("lblInfo")->isVisible();
        }
    };
    f.click();
    // The file is the download byte for byte plus one line end, added because the body's last line
    // has none.
    QCOMPARE(during, body + "\r\n");
    QVERIFY(infoShown);
    QCOMPARE(f.rec.beeps, 1);
    QCOMPARE(f.rec.boxes.size(), 2);
    QVERIFY(f.rec.boxes[0].text.startsWith(QStringLiteral("9\r\n")));
    // The import stopped, but chemical 900 came in before.
    QCOMPARE(f.rec.boxes[1].text, QStringLiteral("1 ") + TextTillAndra(QStringLiteral("R0078")));
    QCOMPARE(SqlValue(QStringLiteral("SELECT NameSE FROM Chemical WHERE ID = 900")), QStringLiteral("Säure"));
    QVERIFY(!f.valueFileExists());
    QVERIFY(!f.dlg->isVisible());
}

void TestFrmUpd::failedImportReportsWhatWasStored_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("stops"); // else a step fails and the import goes on
    QTest::addColumn<int>("stored"); // changes reported after the failure's own message; 0: no report

    // Three changes: chemical 900, its "+" and its "-". The final line end lets a row append a
    // faulty line of its own.
    const QByteArray stored = "ID\r\n900;Fx;Testsyra;;;;;;;;\r\n;;;;;;;;;;;;;20\272C;+;-\r\n";
    // A chemical line with only two fields stops the import, so chemical 900 on the next line is
    // not reached.
    QTest::newRow("stop before any change") << QByteArray("ID\r\n77;Fx\r\n900;Fx;Testsyra;;;;;;;;") << true << 0;
    QTest::newRow("stop after stored changes") << QByteArray(stored + "77;Fx") << true << 3;
    // With four or five fields, a line fails in its own step only, and the import carries on with
    // the next line.
    QTest::newRow("the only chemical line has 5 fields") << QByteArray("ID\r\n900;Fx;Testsyra;En;De") << false << 0;
    QTest::newRow("failed step after stored changes") << QByteArray(stored + "901;Fx;Andra;En") << false << 3;
    // The same three changes as in the row above, though the faulty line comes first: a failed
    // step must not keep later lines from being stored.
    QTest::newRow("failed step before stored changes")
        << QByteArray("ID\r\n901;Fx;Andra;En\r\n900;Fx;Testsyra;;;;;;;;\r\n;;;;;;;;;;;;;20\272C;+;-") << false << 3;
}

void TestFrmUpd::failedImportReportsWhatWasStored()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, stops);
    QFETCH(int, stored);
    Fixture f;
    const QString before = DatabaseDump();
    f.rec.downloader = [&](const QUrl&) { return DownloadResult{true, document, 0, {}}; };
    f.click();
    QCOMPARE(f.rec.beeps, stops ? 1 : 0);
    // Taken from the recorded box itself, so the comparison further down checks the number of
    // boxes and the report, while the first text is checked by its start or end. value(0) gives an
    // empty box if none was shown, so the test fails instead of crashing.
    QStringList expected{f.rec.boxes.value(0).text};
    if (stops)
        QVERIFY2(expected[0].startsWith(QStringLiteral("9\r\n")), qPrintable(expected[0]));
    else
        QVERIFY2(expected[0].endsWith(QStringLiteral(" in procedure SättKemikalie in Form frmUPD")),
                 qPrintable(expected[0]));
    if (stored > 0)
        expected << QString::number(stored) + QLatin1Char(' ') + TextTillAndra(QStringLiteral("R0078"));
    // Never "up to date" after a failure.
    QCOMPARE(f.rec.boxTexts(), expected);
    QVERIFY(!f.dlg->isVisible());
    // With nothing stored, the whole database must equal the earlier dump, which also catches a
    // half-written chemical.
    if (stored == 0)
        QCOMPARE(DatabaseDump(), before);
    else
        QCOMPARE(plastGrade(), QStringLiteral("-"));
}

QTEST_MAIN(TestFrmUpd)
#include "test_frmupd.moc"
