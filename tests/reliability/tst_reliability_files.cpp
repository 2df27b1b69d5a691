// SPDX-License-Identifier: MIT
// The program's saves and reads when the file system fails them: a folder
// that cannot be written, a full disk, a folder where a file should be, a
// file that vanishes after the dialog, a file that cannot be read. Each
// failure shows its exact message, and nothing already saved is lost.
#include "tests/reliability/faults.h"
#include "tests/reliability/toolwindows.h"
#include "tests/support/recordingplatform.h"

#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calendar/Unit5.h"
#include "calendar/Unit6.h"
#include "platform/activation.h"
#include "shell/forms.h"
#include "platform/guard.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"

#include "tests/support/testfiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <unistd.h>

using namespace arkelo;
using test::bytesOf;
using test::put;

namespace {

const QString NamesFile = QStringLiteral("Arkelo-Ostokset-Tuotteet-Nimet.txt");
const QString PricesFile = QStringLiteral("Arkelo-Ostokset-Tuotteet-Hinnat.txt");
const QString SettingsFile = QStringLiteral("Arkelo-Ostokset-Asetukset.txt");
const QString CloseFailed = QStringLiteral("message: Ei voitu luoda tallennustiedostoa Ostoslistan tuotetiedoille. "
                                           "Varmista, että asema ei ole kirjoitussuojattu ja että siinä on "
                                           "tarpeeksi vapaata tilaa!");

// The file chosen in an open dialog is gone by the time it is read.
class VanishingPlatform : public test::RecordingPlatform {
public:
    bool armed = true;
    std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) override
    {
        std::optional<QString> chosen = RecordingPlatform::openFileName(parent, options);
        if (chosen && armed)
            QFile::remove(*chosen);
        return chosen;
    }
};

} // namespace

class TestReliabilityFiles : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> temp;
    QString work; // the program's folder, and where the user saves
    test::RecordingPlatform *rec = nullptr;
    QWidget *launcher = nullptr;

    QString path(const QString &name) const { return QDir(work).filePath(name); }

    void makeForms(test::RecordingPlatform *platform)
    {
        rec = platform;
        rec->folder = work;
        launcher = test::createToolWindows();
    }

    void dropForms()
    {
        test::destroyToolWindows(launcher);
        delete rec;
        rec = nullptr;
    }

    // Forms again, on a platform whose chosen files vanish.
    void withVanishingFiles()
    {
        dropForms();
        makeForms(new VanishingPlatform);
    }

    void fillGrid()
    {
        Form2->Grid.setGridRowCount(3);
        Form2->Grid.setRow(1, {"Maito", "1.20", "2", ""});
        Form2->Grid.setRow(2, {"Leipä", "2.50", "1", ""});
    }

    // Runs one save of the kind named; its target is `target`.
    void save(const QString &kind, const QString &target)
    {
        if (kind == "tape") {
            EUROForm1->Tape.clear();
            EUROForm1->Tape.append({"12", "+", "3", "=", "15"});
            rec->saveAnswers.push_back(target);
            EUROForm1->findChild<QAction *>("Tallenna1")->trigger();
        } else if (kind == "viewer") {
            EUROForm3->setText("Uusi teksti\nja toinen rivi\n");
            rec->saveAnswers.push_back(target);
            EUROForm3->Tallenna1->trigger();
        } else if (kind == "list") {
            fillGrid();
            rec->saveAnswers.push_back(target);
            Form2->findChild<QAction *>("Tallenna1")->trigger();
        } else if (kind == "close") {
            Form2->catalogue().replace({{"Maito", "Leipä", "Kahvi"}, {"1.20", "2.50", "4.95"}});
            Form2->show();
            Form2->close();
        }
    }

private slots:
    void init()
    {
        temp = std::make_unique<QTemporaryDir>();
        work = temp->filePath("work");
        QVERIFY(QDir().mkpath(work));
        makeForms(new test::RecordingPlatform);
    }

    void cleanup()
    {
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dropForms();
        temp.reset();
    }

    // clang-format off
    void saveFaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");   // %1: the target's full name; empty: saved all the same
        QTest::addColumn<QByteArray>("saved");  // what the save writes once the fault is gone

        const QString cannotCreate = "error: Cannot create file %1.";
        const QByteArray tape = "12\r\n+\r\n3\r\n=\r\n15\r\n";
        const QByteArray viewer = "Uusi teksti\r\nja toinen rivi\r\n";
        const QByteArray list = "[Rivi1]\r\n1=Maito\r\n2=1.20\r\n3=2\r\n[Rivi2]\r\n1=Leip\xe4\r\n2=2.50\r\n3=1\r\n";
        const QString unable = "error: Unable to write to %1.";
        // A read-only folder takes no new file, but the files in it may be
        // written: they are written in place.
        for (const char *fault : {"read-only folder", "full disk"}) {
            const bool full = QByteArray(fault) == "full disk";
            QTest::addRow("tape, %s", fault) << "tape" << fault << "lasku.las"
                                             << (full ? "error: Stream write error." : "") << tape;
            QTest::addRow("viewer, %s", fault) << "viewer" << fault << "lasku.las"
                                               << (full ? "error: Stream write error." : "") << viewer;
            // A saved list is the list alone; the catalogue keeps what the
            // file had and adds the window's products.
            QTest::addRow("list, %s", fault) << "list" << fault << "lista.txt" << (full ? unable : "") << list;
            QTest::addRow("close, %s", fault) << "close" << fault << NamesFile << (full ? CloseFailed : "")
                                              << QByteArray("Vanha\r\nMaito\r\nLeip\xe4\r\nKahvi\r\n");
        }
        // Written in place, a file with a second name still loses nothing
        // to a full disk.
        QTest::newRow("tape, full disk, a second name") << "tape" << "full disk, a second name" << "lasku.las"
                                                        << "error: Stream write error." << tape;
        QTest::newRow("tape, new file in a read-only folder") << "tape" << "read-only folder, new file" << "uusi.las"
                                                              << cannotCreate << tape;
        QTest::newRow("tape, folder in the way") << "tape" << "folder in the way" << "lasku.las" << cannotCreate
                                                 << QByteArray();
        QTest::newRow("viewer, folder in the way") << "viewer" << "folder in the way" << "lasku.las" << cannotCreate
                                                   << QByteArray();
    }
    // clang-format on

    void saveFaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QByteArray, saved);
        // Everything the user saved before, in the folder the save goes to.
        if (fault == "folder in the way") {
            QVERIFY(QDir().mkpath(path(target)));
            put(path(target) + "/keep", "kept\r\n");
        } else if (!fault.contains("new file")) {
            put(path(target), "old\r\n");
        }
        if (fault.contains("second name"))
            QCOMPARE(
                ::link(QFile::encodeName(path(target)).constData(), QFile::encodeName(path("toinen.las")).constData()),
                0);
        put(path(NamesFile), "Vanha\r\n");
        put(path(PricesFile), "9.99\r\n");
        put(path(SettingsFile), "[Rahatunnus]\r\n1=mk\r\n");
        const QString before = test::snapshot(work);

        if (fault.startsWith("read-only folder")) {
            QVERIFY(QFile::setPermissions(work, QFile::ReadOwner | QFile::ExeOwner));
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            save(kind, path(target));
        } else if (fault.startsWith("full disk")) {
            test::DiskFull full(8);
            save(kind, path(target));
        } else {
            save(kind, path(target));
        }
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString dialog = kind == "close" ? QString() : QStringLiteral("save dialog");
        QStringList expected;
        if (!dialog.isEmpty())
            expected << dialog;
        if (message.isEmpty()) {
            // Written in place: the new bytes, and no file left beside them.
            QCOMPARE(rec->takeEvents(), expected);
            QCOMPARE(bytesOf(path(target)), saved);
            put(path(target), "old\r\n");
            if (kind == "close")
                return; // the catalogue and settings files were saved too
            QCOMPARE(test::snapshot(work), before);
            return;
        }
        expected << (message.contains("%1") ? message.arg(path(target)) : message);
        QCOMPARE(rec->takeEvents(), expected);
        // Nothing lost, nothing half-written, no temporary file left behind.
        QCOMPARE(test::snapshot(work), before);
        if (kind == "close")
            QVERIFY(launcher->isVisible());

        // With the fault gone the same save goes through whole.
        if (fault != "folder in the way") {
            save(kind, path(target));
            QCOMPARE(rec->takeEvents(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
            QCOMPARE(bytesOf(path(target)), saved);
        }
    }

    // The viewer: a file gone after the dialog, and one that cannot be read,
    // show the open error; the viewer stays up with an empty text, and the
    // file is left as it was.
    void viewerReadFaults_data()
    {
        QTest::addColumn<bool>("vanishes");
        QTest::newRow("vanishes after the dialog") << true;
        QTest::newRow("cannot be read") << false;
    }

    void viewerReadFaults()
    {
        QFETCH(bool, vanishes);
        const QString file = path("lasku.las");
        put(file, "12\r\n+\r\n");
        if (vanishes)
            withVanishingFiles();
        EUROForm3->setText("edellinen");
        rec->openAnswers.push_back(file);
        {
            if (!vanishes)
                QVERIFY(QFile::setPermissions(file, {}));
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            EUROForm1->findChild<QAction *>("Tarkastele1")->trigger();
        }
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "error: Cannot open file " + file + "."}));
        QVERIFY(EUROForm3->isVisible());
        QCOMPARE(EUROForm3->text(), QString());
        QCOMPARE(QFile::exists(file), !vanishes);
        if (!vanishes) {
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(bytesOf(file), QByteArray("12\r\n+\r\n"));
        }
    }

    // A catalogue or settings file that exists but cannot be read is never
    // replaced by what little the window holds: closing reports the failed
    // save instead, and the file keeps every line.
    void unreadableFilesSurviveTheClose_data()
    {
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<QStringList>("loading"); // events of the loading
        QTest::newRow("names") << NamesFile << QStringList{"error: Cannot open file %1."};
        QTest::newRow("prices") << PricesFile << QStringList{"error: Cannot open file %1."};
        QTest::newRow("settings") << SettingsFile << QStringList();
    }

    void unreadableFilesSurviveTheClose()
    {
        QFETCH(QString, unreadable);
        QFETCH(QStringList, loading);
        put(path(NamesFile), "Maito\r\nLeipä\r\n");
        put(path(PricesFile), "1.20\r\n2.50\r\n");
        put(path(SettingsFile), "[Rahatunnus]\r\n1=mk\r\n[ColWidth]\r\n0=200\r\n");
        const QByteArray kept = bytesOf(path(unreadable));
        QVERIFY(QFile::setPermissions(path(unreadable), {}));
        {
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            Form2->show();
            runGuarded([] { Form2->FormActivate(); });
            QCOMPARE(rec->takeEvents(), loading.replaceInStrings("%1", path(unreadable)));
            Form2->close();
        }
        QCOMPARE(rec->takeEvents(), QStringList{CloseFailed});
        QVERIFY(QFile::setPermissions(path(unreadable), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(bytesOf(path(unreadable)), kept);
        QVERIFY(launcher->isVisible());
    }

    // A list that cannot be read is reported on opening; the list on screen,
    // perhaps never saved, stays.
    void unreadableListKeepsTheGrid()
    {
        const QString list = path("lista.txt");
        put(list, "[Rivi1]\r\n1=Kahvi\r\n2=4\r\n3=1\r\n");
        QVERIFY(QFile::setPermissions(list, {}));
        fillGrid();
        rec->openAnswers.push_back(list);
        {
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            Form2->findChild<QAction *>("Avaa1")->trigger();
        }
        QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "error: Cannot open file " + list + "."}));
        QCOMPARE(Form2->Grid.gridRowCount(), 3);
        QCOMPARE(Form2->Grid.row(1), (PriceGrid::Row{"Maito", "1.20", "2", ""}));
        QCOMPARE(Form2->Grid.row(2), (PriceGrid::Row{"Leipä", "2.50", "1", ""}));
    }

    // A saved list: one that vanished after the dialog opens as no rows (as a
    // missing file does); one that cannot be read is never saved over.
    void listReadFaults()
    {
        withVanishingFiles();
        const QString list = path("lista.txt");
        put(list, "[Rivi1]\r\n1=Maito\r\n2=1\r\n3=1\r\n");
        fillGrid();
        rec->openAnswers.push_back(list);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"open dialog"});
        QCOMPARE(Form2->Grid.gridRowCount(), 1);

        const QByteArray old = "[Rivi1]\r\n1=Kahvi\r\n2=4\r\n3=1\r\n[Rivi2]\r\n1=Tee\r\n2=3\r\n3=1\r\n";
        put(list, old);
        QVERIFY(QFile::setPermissions(list, {}));
        fillGrid();
        rec->saveAnswers.push_back(list);
        {
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            Form2->findChild<QAction *>("Tallenna1")->trigger();
        }
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "error: Unable to write to " + list + "."}));
        QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(bytesOf(list), old);
    }

    // The calendar's picture commands: a picture that vanished after the
    // dialog or cannot be read shows the open error, and the sheet keeps
    // the picture and background it had.
    void pictureReadFaults_data()
    {
        QTest::addColumn<bool>("vanishes");
        QTest::addColumn<bool>("background");
        QTest::newRow("picture vanishes") << true << false;
        QTest::newRow("background vanishes") << true << true;
        QTest::newRow("picture cannot be read") << false << false;
        QTest::newRow("background cannot be read") << false << true;
    }

    void pictureReadFaults()
    {
        QFETCH(bool, vanishes);
        QFETCH(bool, background);
        if (vanishes)
            withVanishingFiles();
        const auto form5 = std::make_unique<TForm5>();
        Form5 = form5.get();
        const auto form6 = std::make_unique<TForm6>();
        Form6 = form6.get();
        form5->connectSettings(*form6);
        form5->FormActivate();
        const auto bitmap = [&](const QString &name, QRgb colour) {
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(colour);
            const QString file = path(name);
            image.save(file, "BMP");
            return file;
        };
        // A picture and a background the user set before.
        auto *vanishing = dynamic_cast<VanishingPlatform *>(rec);
        if (vanishing)
            vanishing->armed = false;
        rec->openAnswers = {bitmap("kuva.bmp", qRgb(0, 0, 255)), bitmap("tausta.bmp", qRgb(0, 255, 0))};
        form6->Button5Click();
        form6->Button1Click();
        if (vanishing)
            vanishing->armed = true;
        rec->events.clear();
        QVERIFY(form5->Sheet.pictureShown);
        const QImage sheet = form5->Sheet.background().copy();
        const QImage preview = form6->Preview.background().copy();

        const QString file = bitmap("uusi.bmp", qRgb(255, 0, 0));
        rec->openAnswers.push_back(file);
        {
            if (!vanishes)
                QVERIFY(QFile::setPermissions(file, {}));
            test::PermissionsBind bind;
            if (!bind.ok())
                QSKIP("permission bits cannot be made to bind here");
            runGuarded([&] { background ? form6->Button1Click() : form6->Button5Click(); });
        }
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "error: Cannot open file " + file + "."}));
        QVERIFY(form5->Sheet.pictureShown);
        QCOMPARE(form5->Sheet.picture.size(), QSize(20, 10));
        QCOMPARE(form5->Sheet.background(), sheet);
        QCOMPARE(form6->Preview.background(), preview);
        Form5 = nullptr;
        Form6 = nullptr;
    }

    // A save larger than the device's buffer, cut off by a full disk after
    // its first 100 KiB: the old file stays whole, no partial file remains.
    void largeSaveInterruptedHalfway()
    {
        const QString file = path("lasku.las");
        put(file, "old\r\n");
        const QString before = test::snapshot(work);
        QString text;
        for (int i = 0; i < 30000; ++i)
            text += QStringLiteral("%1 rivi\n").arg(i, 6);
        EUROForm3->setText(text);
        rec->saveAnswers.push_back(file);
        {
            test::DiskFull full(100 * 1024);
            EUROForm3->Tallenna1->trigger();
        }
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "error: Stream write error."}));
        QCOMPARE(test::snapshot(work), before);
    }
};

QTEST_MAIN(TestReliabilityFiles)
#include "tst_reliability_files.moc"
