// SPDX-License-Identifier: MIT
// A small INI file with the classic desktop semantics: section and key names
// match without regard to letter case, writing a key replaces its value in
// place and keeps every other line of the file, new keys go to the end of
// their section and new sections to the end of the file, and sections are
// listed in file order. The file is read once, edited in memory with hashed
// look-ups and written once, whole, by save(). A file that is only read
// through, such as a saved list, can instead be scanned in one pass without
// being kept: scanFile() hands its sections and keys to a visitor.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace arkelo {

// What a scan of an INI file meets, in file order. A section's name comes
// trimmed, as sections() lists it; a key comes trimmed, its value whole (up
// to the line's end, NULs included). Key lines before the first section come
// before any section().
class IniVisitor {
public:
    virtual ~IniVisitor() = default;
    virtual void section(QStringView name) = 0;
    virtual void key(QStringView key, QStringView value) = 0;
};

class IniFile {
public:
    // An empty file, not yet tied to a file name.
    IniFile();
    // Reads the file; a missing file is an empty one.
    explicit IniFile(const QString &fileName);
    static IniFile fromBytes(QByteArrayView bytes, const QString &fileName = QString());

    const QString &fileName() const { return m_fileName; }
    // Whether the file was there but could not be read (it then reads as
    // empty and is never overwritten by save()).
    bool unreadable() const { return m_unreadable; }

    // Section names in file order, each once.
    QStringList sections() const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    // The value up to its first NUL, if any.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A whole number in decimal, or hexadecimal after "0x" or "$"; anything
    // else, or a number beyond 32 bits, gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // A name holding a line break, or a value holding a line break or a
    // NUL, would break the file's lines: it is refused with FileError
    // "Unable to write to %s", before anything changes.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    // The file's text, Windows-1252 with CR LF line ends.
    QByteArray toBytes() const;
    // Replaces the file atomically. Throws FileError "Unable to write to %s";
    // the old file then stays whole. A file that exists but could not be
    // read is never overwritten.
    void save() const;

    // The sections and key lines held, in file order, to a visitor.
    void visit(IniVisitor &visitor) const;
    // Reads a file in one pass, a block at a time, as the constructor would
    // read it, handing each section and key line to the visitor. A missing
    // file is an empty one. Returns false for a file that is there but
    // cannot be read (not a regular file, no permission, a read error);
    // what the visitor was given before that is to be dropped.
    static bool scanFile(const QString &fileName, IniVisitor &visitor);
    // The same over bytes in memory, handed over in blocks of blockSize as
    // a file's are read.
    static void scanBytes(QByteArrayView bytes, IniVisitor &visitor, qsizetype blockSize = 64 * 1024);

    // Reads a whole number the way readInteger does.
    static bool parseInteger(QStringView text, int &value);

private:
    struct Line {
        QString text;       // the line as it stands in the file
        int keyLength = -1; // key lines: where the key's text ends ('=' follows)
    };
    struct Section {
        QString header; // "[name]" as in the file; empty for the lines before the first
        QString name;
        std::vector<Line> lines;
        // Folded key -> line of its first occurrence; only for a section
        // with many keys. A small one (every section of a price list) is
        // searched in order: an index would cost it far more than its text.
        QHash<QString, int> keys;
        int keyCount = 0;
        int lastKeyLine = -1;

        // The line of the first key whose folded name is folded, or -1.
        int findKey(const QString &folded) const;
        // Counts the key line just placed at index; indexes the section once
        // it has grown past the size that is searched in order.
        void keyAdded(int index);
    };

    void parse(QStringView text);
    const Line *find(const QString &section, const QString &key) const;
    Section &sectionFor(const QString &section);

    QString m_fileName;
    bool m_unreadable = false;
    std::vector<Section> m_sections;    // [0]: the lines before the first section
    QHash<QString, int> m_sectionIndex; // folded name -> first section of that name
};

} // namespace arkelo
