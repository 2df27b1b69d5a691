// SPDX-License-Identifier: MIT
// The INI and text-file layers: bytes in, bytes out.
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/textfile.h"

#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace arkelo;
using test::bytesOf;
using test::put;

// A byte string literal with its NULs.
template <size_t N> static QByteArray bytes(const char (&s)[N]) { return QByteArray(s, N - 1); }

// What a scan meets: "[name" for a section, "key=value" for a key line.
class Recorder final : public IniVisitor {
public:
    // Sections and keys share one list, so comparing it also checks the order in which they are
    // met.
    QStringList seen;
    // The view is copied into a string of its own, so the list does not depend on how long the
    // scanner keeps the text behind it.
    void section(QStringView name) override { seen.append("[" + name.toString()); }
    void key(QStringView key, QStringView value) override { seen.append(key.toString() + "=" + value.toString()); }
};

// Most cases state the exact bytes of a file, not just the values in it, because code page, line
// ends and untouched lines are part of what the layers promise. Cases that need a file write it
// first in the shared folder, so they do not rely on the order they run in.
class TestIniFile : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object. Files of earlier cases stay in
    // it, so a reused name such as list.txt has to be written afresh before it is read.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        // CR LF ends "a", a second CR LF and a lone LF end one empty line each, and "b" needs no
        // end.
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\n\nb") << QStringList{"a", "", "", "b"};
        // Only CR followed by LF is a single end. In the reverse order the LF ends "a" and the CR
        // ends an empty line.
        QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        // One line end makes one empty line, whereas an empty file has no lines at all.
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("blanks not trimmed") << QByteArray("  x \r\n") << QStringList{"  x "};
        // The rest of the file is dropped, later lines included. The bytes helper keeps the NUL,
        // at which a byte array made from a plain C string would stop.
        QTest::newRow("NUL ends the text") << bytes("a\r\nb\0c\r\nd") << QStringList{"a", "b"};
        QTest::newRow("NUL first") << bytes("\0a") << QStringList();
        // The bytes are Windows-1252, where 0x80 is the euro sign; in Latin-1 it would be a
        // control character.
        QTest::newRow("euro sign and umlauts") << QByteArray("\x80\r\nP\xe4\xe4ryn\xe4") << QStringList{"€", "Päärynä"};
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(bytesToLines(bytes), lines);
    }

    void linesToBytesWritesCrLfAfterEveryLine()
    {
        // No lines and one empty line stay distinct in bytes, mirroring the rows for reading
        // above.
        QCOMPARE(linesToBytes({}), QByteArray());
        QCOMPARE(linesToBytes({""}), QByteArray("\r\n"));
        QCOMPARE(linesToBytes({"€", "Maito", "ä"}), QByteArray("\x80\r\nMaito\r\n\xe4\r\n"));
        // A character the code page lacks is written as '?'.
        QCOMPARE(linesToBytes({QString::fromUtf8("a\u4e00b")}), QByteArray("a?b\r\n"));
    }

    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        // Counts in an int, as a char could not reach 256 to end the loop.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Includes bytes such as 0x81 to which Windows-1252 assigns no character. They too must
        // decode to something that encodes back; a question mark in their place would lose them.
        QCOMPARE(encodeWindows1252(decodeWindows1252(all)), all);
        QCOMPARE(decodeWindows1252("\x80\x8a\x9f"), QString::fromUtf8("€ŠŸ"));
    }

    void savedLinesReadBack()
    {
        const QString file = path("lines.txt");
        const QStringList lines{"Maito", "", " Leipä ", "€"};
        saveLines(file, lines);
        QCOMPARE(bytesOf(file), QByteArray("Maito\r\n\r\n Leip\xe4 \r\n\x80\r\n"));
        QCOMPARE(loadLines(file), lines);
        // Saving an empty list replaces the old content with nothing; the lines saved before must
        // not remain.
        saveLines(file, {});
        QCOMPARE(bytesOf(file), QByteArray());
    }

    void fileErrorsNameTheFile()
    {
        const QString missing = path("no-such.txt");
        // Caught by hand because the text is compared too, not just the exception's type.
        try {
            loadLines(missing);
            QFAIL("no error");
        } catch (const FileError &e) {
            QCOMPARE(e.text(), "Cannot open file " + missing);
        }
        // A file cannot be made inside something that is not a folder.
        put(path("plain"), "x");
        const QString impossible = path("plain/inside.txt");
        try {
            saveLines(impossible, {"a"});
            QFAIL("no error");
        } catch (const FileError &e) {
            // Two texts pass, because the save may fail while making the file or while writing it.
            QVERIFY2(e.text() == "Cannot create file " + impossible || e.text() == "Unable to write to " + impossible,
                     qPrintable(e.text()));
        }
        // The file that stood in the way keeps its one byte.
        QCOMPARE(bytesOf(path("plain")), QByteArray("x"));
    }

    void failedReplaceLeavesTargetAlone()
    {
        // A folder where the file should go: the save fails and the folder
        // with its contents is untouched.
        const QString target = path("taken");
        // Creates the target and the folder inside it in one call. The inner folder makes the
        // target non-empty, so it could not be swapped out unnoticed.
        QVERIFY(QDir().mkpath(target + "/keep"));
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileAtomically(target, "new"));
        QVERIFY(QFileInfo(target + "/keep").isDir());
        // Lists hidden entries too, so a temporary file left behind under a name that begins like
        // the target's would show up as a second entry.
        QCOMPARE(QDir(m_dir.path()).entryList({"taken*"}, QDir::AllEntries | QDir::Hidden), QStringList{"taken"});
    }

    void settingsFileFromNothing()
    {
        // Built without a file name, so the result is read through toBytes and nothing is saved.
        IniFile ini;
        ini.writeString("Rahatunnus", "1", "€");
        ini.writeInteger("ColWidth", "0", 227);
        for (const char *k : {"1", "2", "3"})
            ini.writeInteger("ColWidth", k, 125);
        // An empty value still gets its line, "Path=", so the key exists when the file is read
        // again.
        ini.writeString("OpenDialog", "Path", "");
        ini.writeString("SaveDialog", "Path", "");
        // Sections and keys come out in the order they were first written, with no blank lines
        // between sections.
        QCOMPARE(ini.toBytes(),
                 QByteArray("[Rahatunnus]\r\n1=\x80\r\n[ColWidth]\r\n0=227\r\n1=125\r\n2=125\r\n3=125\r\n"
                            "[OpenDialog]\r\nPath=\r\n[SaveDialog]\r\nPath=\r\n"));
    }

    void namesMatchWithoutLetterCase()
    {
        // The umlauts are single Windows-1252 bytes here, so matching them with the other letter
        // case takes the decoded characters, not just the ASCII letters.
        const IniFile ini = IniFile::fromBytes("[rahaTUNNUS]\r\nPATH=mk\r\n[\xc4iti]\r\n\xd6=1\r\n");
        QCOMPARE(ini.readString("Rahatunnus", "path", "-"), "mk");
        QCOMPARE(ini.readString("RAHATUNNUS", "Path", "-"), "mk");
        QCOMPARE(ini.readString("äITI", "ö", "-"), "1");
        // A missing key and a missing section both give the caller's default.
        QCOMPARE(ini.readString("Rahatunnus", "other", "-"), "-");
        QCOMPARE(ini.readString("Missing", "Path", "-"), "-");
        QVERIFY(ini.sectionExists("ÄITI"));
    }

    void writingKeepsTheRestOfTheFile()
    {
        const QByteArray before = "; my prices\r\n"
                                  "[ColWidth]\r\n"
                                  "0 = 300\r\n"
                                  "junk line\r\n"
                                  "1=99\r\n"
                                  "\r\n"
                                  "[Other]\r\n"
                                  "x=y\r\n";
        IniFile ini = IniFile::fromBytes(before);
        ini.writeInteger("colwidth", "0", 227); // in place, the key keeps its spelling
        ini.writeInteger("ColWidth", "2", 125); // after the section's last key, before the blank line
        ini.writeString("New", "k", "v");       // new section at the end
        // In "0 = 300" what stands before the equals sign stays, blank included, and what follows
        // it is replaced, blank included: "0 =227". The comment, the junk line and the blank line
        // keep their places.
        QCOMPARE(ini.toBytes(), QByteArray("; my prices\r\n"
                                           "[ColWidth]\r\n"
                                           "0 =227\r\n"
                                           "junk line\r\n"
                                           "1=99\r\n"
                                           "2=125\r\n"
                                           "\r\n"
                                           "[Other]\r\n"
                                           "x=y\r\n"
                                           "[New]\r\n"
                                           "k=v\r\n"));
        // An untouched file comes out as it went in, line ends made CR LF.
        QCOMPARE(IniFile::fromBytes("[A]\nb=c\rd").toBytes(), QByteArray("[A]\r\nb=c\r\nd\r\n"));
    }

    // Small sections are searched in order, large ones through an index:
    // the same answers either way, for sections read and for sections grown
    // key by key past the boundary.
    void sectionsOfEverySizeAgree()
    {
        // Goes one by one from 7 to 10, with 1 and 40 far to either side. The section read from
        // bytes has one key line more than the number says, because of the repeated KEY0 below.
        for (int keys : {1, 7, 8, 9, 10, 40}) {
            QByteArray text = "[S]\r\n; note\r\n";
            for (int k = 0; k < keys; ++k)
                text += "Key" + QByteArray::number(k) + " = v" + QByteArray::number(k) + "\r\n";
            // Equal to Key0 but for letter case, so the section holds a duplicate. The blank line
            // after it shows where an added key has to go.
            text += "KEY0=second\r\n\r\n";
            IniFile read = IniFile::fromBytes(text);
            IniFile grown;
            // Written with a leading blank, because reading "Key0 = v0" keeps the blank after the
            // equals sign; both files must then give " v0".
            for (int k = 0; k < keys; ++k)
                grown.writeString("s", "Key" + QString::number(k), " v" + QString::number(k));
            for (IniFile *ini : {&read, &grown}) {
                for (int k = 0; k < keys; ++k)
                    QCOMPARE(ini->readString("S", "kEy" + QString::number(k), "-"), " v" + QString::number(k));
                // The keys run from 0 to keys - 1, so this number is the first one that is absent.
                QCOMPARE(ini->readString("S", "Key" + QString::number(keys), "-"), "-");
            }
            // The first of two equal keys is the one read and written.
            read.writeString("S", "key0", "new");
            QCOMPARE(read.readString("s", "KEY0", "-"), "new");
            // A new key goes behind the last key line, here the duplicate, and before the blank
            // line.
            read.writeString("S", "Added", "a");
            QCOMPARE(read.readString("S", "added", "-"), "a");
            // Derived from the input by the two edits, so anything else the writes touched would
            // show as a difference.
            QByteArray expected = text;
            expected.replace("Key0 = v0", "Key0 =new");
            expected.replace("KEY0=second\r\n", "KEY0=second\r\nAdded=a\r\n");
            QCOMPARE(read.toBytes(), expected);
        }
    }

    void sectionsInFileOrderEachOnce()
    {
        // Holds a key before the first section, a section repeated in another letter case, and a
        // name with blanks inside its brackets.
        const IniFile ini = IniFile::fromBytes("x=1\r\n[B]\r\n[A]\r\na=1\r\n[b]\r\na=2\r\n[ C ]\r\n");
        // The repeated section is listed once, in the spelling of its first header.
        QCOMPARE(ini.sections(), (QStringList{"B", "A", "C"}));
        // A repeated section's keys are not the first one's.
        QCOMPARE(ini.readString("b", "a", "-"), "-");
        // Lines before any section belong to none.
        QCOMPARE(ini.readString("", "x", "-"), "-");
        QCOMPARE(IniFile::fromBytes("not an ini file\r\n\x01\x02").sections(), QStringList());
    }

    void valuesAreKeptExactly()
    {
        // Blanks round the key are dropped and those of the value are kept. The line splits at its
        // first equals sign, so "2==x" has the value "=x".
        const IniFile ini = IniFile::fromBytes("[R]\r\n 1 =  Maito  \r\n2==x\r\n;3=comment\r\n");
        QCOMPARE(ini.readString("R", "1", "-"), "  Maito  ");
        QCOMPARE(ini.readString("R", "2", "-"), "=x");
        QCOMPARE(ini.readString("R", ";3", "-"), "-");
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Stands for "not a number" in the rows and must equal the default that integers() passes
        // to readInteger.
        const int def = -777;
        QTest::newRow("decimal") << "227" << 227;
        QTest::newRow("blanks around") << " 42 " << 42;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("hex 0x") << "0x1F" << 31;
        QTest::newRow("hex 0X") << "0Xff" << 255;
        QTest::newRow("hex dollar") << "$ff" << 255;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so negating it directly
        // would give a wider type.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        // One more than the largest int gives the default; the value does not wrap round to a
        // negative number.
        QTest::newRow("beyond 32 bits") << "2147483648" << def;
        // Hexadecimal is held to the same range: these bits are not taken as the smallest negative
        // int.
        QTest::newRow("hex beyond") << "0x80000000" << def;
        QTest::newRow("huge") << "99999999999999999999999" << def;
        QTest::newRow("letters") << "abc" << def;
        QTest::newRow("trailing letters") << "12a" << def;
        QTest::newRow("fraction") << "12.5" << def;
        QTest::newRow("empty") << "" << def;
        QTest::newRow("prefix alone") << "0x" << def;
        QTest::newRow("hex digit without prefix") << "1f" << def;
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0661") << def;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const IniFile ini = IniFile::fromBytes(("[S]\r\nk=" + text + "\r\n").toLatin1());
        QCOMPARE(ini.readInteger("S", "k", -777), value);
        QCOMPARE(ini.readInteger("S", "missing", -777), -777);
    }

    void loadedOnceSavedWhole()
    {
        const QString file = path("list.txt");
        put(file, "[Rivi1]\r\n1=a\r\n[Rivi2]\r\n1=b\r\n");
        // The file is read here, once; later reads and writes work in memory until save().
        IniFile ini(file);
        ini.writeString("Rivi1", "1", "€");
        QCOMPARE(bytesOf(file), QByteArray("[Rivi1]\r\n1=a\r\n[Rivi2]\r\n1=b\r\n")); // nothing until save()
        ini.save();
        QCOMPARE(bytesOf(file), QByteArray("[Rivi1]\r\n1=\x80\r\n[Rivi2]\r\n1=b\r\n"));
        // A missing file is an empty one, created on save.
        IniFile fresh(path("fresh.txt"));
        // The missing file is met without an error, and has no sections.
        QCOMPARE(fresh.sections(), QStringList());
        fresh.writeString("A", "b", "c");
        fresh.save();
        QCOMPARE(bytesOf(path("fresh.txt")), QByteArray("[A]\r\nb=c\r\n"));
    }

    void unreadableFileIsNeverReplaced()
    {
        const QString folder = path("settings-folder");
        QVERIFY(QDir().mkpath(folder));
        // A folder stands where the file should be, so there is something that cannot be read. The
        // constructor does not throw; reads then give their defaults.
        IniFile ini(folder);
        QCOMPARE(ini.readString("A", "b", "def"), "def");
        // The write is accepted in memory, and the failure comes at save(), so a caller has to be
        // ready for the error there.
        ini.writeString("A", "b", "c");
        try {
            ini.save();
            QFAIL("no error");
        } catch (const FileError &e) {
            QCOMPARE(e.text(), "Unable to write to " + folder);
        }
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A value read ends at a NUL, so whatever is read can be written back.
    void valueEndsAtNul()
    {
        const IniFile ini = IniFile::fromBytes(bytes("[Rivi1]\r\n1=Mai\0to\r\n2=\0\r\n3=7\r\n"));
        // The value ends at the NUL, but the line does not: "to" belongs to no other key, and key
        // 3 further down is still found.
        QCOMPARE(ini.readString("Rivi1", "1", "x"), "Mai");
        // The key exists with nothing before its NUL, so the answer is an empty value, not the
        // default.
        QCOMPARE(ini.readString("Rivi1", "2", "x"), "");
        QCOMPARE(ini.readString("Rivi1", "3", "x"), "7");
    }

    // A file scanned as it streams by meets the sections and keys of the
    // file read whole, wherever its blocks happen to end.
    // clang-format off
    void scanMeetsWhatIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("empty") << QByteArray() << QStringList();
        // Keys ahead of the first section are visited too, although readString cannot reach them
        // by an empty section name.
        QTest::newRow("keys before and in sections")
            << QByteArray("a=1\r\n[S]\r\nk=v\r\n") << QStringList{"a=1", "[S", "k=v"};
        // Mixes a lone CR, LF then CR, and a double CR LF; the empty lines these make are passed
        // over.
        QTest::newRow("every line end, the last line without one")
            << QByteArray("[A]\r1=x\n\r2=y\r\n\r\n3=z") << QStringList{"[A", "1=x", "2=y", "3=z"};
        // Blanks before the bracket and text after the closing one are ignored, a header without
        // its closing bracket still counts, and an empty name is still a section.
        QTest::newRow("headers") << QByteArray("  [ B ] tail\r\n[C\r\n[]\r\n") << QStringList{"[B", "[C", "["};
        // A leading semicolon, an empty name or a missing equals sign makes a line no key.
        QTest::newRow("comments and lines that are no keys")
            << QByteArray("[A]\r\n;k=v\r\n =v\r\nplain\r\n k = v \r\nx==y\r\n")
            << QStringList{"[A", "k= v ", "x==y"};
        // A visitor gets the value with its NUL and what follows, where readString would stop at
        // it. 0x81 arrives as the character of the same number.
        QTest::newRow("NUL and odd bytes kept")
            << bytes("[A]\r\nk=a\0b\x81\x80\r\n")
            << QStringList{"[A", "k=a" + QString(QChar(0)) + "b" + QChar(0x81) + "€"};
        // The literals are split after \xa0 where a hexadecimal digit follows, or the escape would
        // swallow it. The value keeps its no-break space; the names lose theirs.
        QTest::newRow("no-break spaces trimmed")
            << QByteArray("[\xa0" "A\xa0]\r\n\xa0k\xa0=\xa0" "1\r\n") << QStringList{"[A", "k=\u00a01"};
    }
    // clang-format on
    void scanMeetsWhatIsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, seen);
        Recorder whole;
        IniFile::fromBytes(bytes).visit(whole);
        QCOMPARE(whole.seen, seen);
        // With blocks of one byte, each CR is parted from its LF and each name from its brackets;
        // the largest block holds a whole row at once.
        for (const qsizetype block : {1, 2, 3, 5, 64 * 1024}) {
            Recorder scanned;
            IniFile::scanBytes(bytes, scanned, block);
            QCOMPARE(scanned.seen, seen);
        }
        const QString file = path("scanned.txt");
        put(file, bytes);
        Recorder scanned;
        QVERIFY(IniFile::scanFile(file, scanned));
        QCOMPARE(scanned.seen, seen);
    }

    void scanOfAFile()
    {
        // A section's line across the end of a read.
        QByteArray big(64 * 1024 - 4, 'x');
        // Makes the long filler a comment line, so it adds nothing to what is met.
        big[0] = ';';
        // The filler is 65532 bytes and CR LF takes the next two, so "[A" fills the last two bytes
        // of the first 64 KiB and "]" opens the next. The final lone CR ends the key's line with
        // no byte after it to look at.
        big += "\r\n[A]\r\nk=v\r";
        const QString file = path("big.txt");
        put(file, big);
        Recorder scanned;
        QVERIFY(IniFile::scanFile(file, scanned));
        QCOMPARE(scanned.seen, (QStringList{"[A", "k=v"}));
        // A missing file is an empty one; a folder cannot be read.
        Recorder none;
        QVERIFY(IniFile::scanFile(path("missing.txt"), none));
        QVERIFY(QDir().mkpath(path("folder.txt")));
        QVERIFY(!IniFile::scanFile(path("folder.txt"), none));
        // Neither the missing file nor the folder called the visitor; the two differ just in the
        // result returned.
        QCOMPARE(none.seen, QStringList());
    }

    void nulAndOddBytesSurviveARewrite()
    {
        const QByteArray odd = bytes("[A]\r\nk=1\r\nbin\0ary\x81\xff\r\n");
        IniFile ini = IniFile::fromBytes(odd);
        // Changes one value so that the file is rewritten; the line with the NUL and the odd bytes
        // has to pass through as it was.
        ini.writeString("A", "k", "2");
        QByteArray expected = odd;
        expected.replace("k=1", "k=2");
        QCOMPARE(ini.toBytes(), expected);
    }

    // A line break or NUL in a name or value would split the line it is
    // written on; the writers refuse it, and the file stays as it was.
    // clang-format off
    void brokenLinesRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString nul(QChar(0));
        for (const auto &[name, bad] : {std::pair{"LF", QStringLiteral("\n")}, std::pair{"CR", QStringLiteral("\r")},
                                        std::pair{"NUL", nul}}) {
            QTest::addRow("value %s", name) << "A" << "k" << "x" + bad + "y";
            // A NUL is tried in the value only, a line break in all three places, which makes
            // seven rows.
            if (bad != nul) {
                QTest::addRow("key %s", name) << "A" << "k" + bad << "v";
                QTest::addRow("section %s", name) << bad + "B" << "k" << "v";
            }
        }
    }
    // clang-format on
    void brokenLinesRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString file = path("list.txt");
        const QByteArray old("[A]\r\nk=old\r\n");
        put(file, old);
        IniFile ini(file);
        QString error;
        try {
            ini.writeString(section, key, value);
        } catch (const FileError &e) {
            error = e.text();
        }
        // Compared after the try block, so a write that was accepted leaves the text empty and
        // fails here.
        QCOMPARE(error, "Unable to write to " + file);
        // The refused write must leave no trace in memory either, such as a new section without
        // its key.
        QCOMPARE(ini.toBytes(), old);
        // The object stays usable after a refusal, and saving it writes the old content.
        ini.save();
        QCOMPARE(bytesOf(file), old);

        // The line files the same way: the old file whole.
        QString linesError;
        try {
            // Joining the three columns puts the bad character into one line, whichever column
            // holds it. A good line comes first, so the refusal must not leave a file with just
            // "Maito" in it.
            saveLines(file, {"Maito", value + key + section});
        } catch (const FileError &e) {
            linesError = e.text();
        }
        QCOMPARE(linesError, "Unable to write to " + file);
        QCOMPARE(bytesOf(file), old);
    }
};

// Nothing here needs a window, so the test runs on a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
