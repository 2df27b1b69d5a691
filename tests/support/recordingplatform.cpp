// SPDX-License-Identifier: MIT
#include "tests/support/recordingplatform.h"

#include "platform/errors.h"

#include <QDir>
#include "platform/printerjob.h"
#include <QTemporaryDir>

namespace arkelo::test {

RecordingPlatform::RecordingPlatform()
{
    static QTemporaryDir *dir = nullptr; // one per test program, removed at exit
    if (!dir) {
        dir = new QTemporaryDir;
        static struct Cleanup {
            ~Cleanup() { delete dir; }
        } cleanup;
    }
    m_tempFolder = dir->path();
    folder = m_tempFolder;
    setPlatform(this);
}

RecordingPlatform::~RecordingPlatform() { setPlatform(nullptr); }

QStringList RecordingPlatform::takeEvents()
{
    QStringList taken = events;
    events.clear();
    return taken;
}

template <class T> std::optional<T> RecordingPlatform::answer(std::deque<std::optional<T>> &queue, const QString &what)
{
    if (queue.empty()) {
        events << QStringLiteral("unexpected: %1").arg(what);
        return std::nullopt;
    }
    std::optional<T> a = queue.front();
    queue.pop_front();
    return a;
}

void RecordingPlatform::showMessage(QWidget *, const QString &text)
{
    events << QStringLiteral("message: ") + text;
    if (onMessage)
        onMessage(text);
}

void RecordingPlatform::showError(QWidget *, const QString &text)
{
    events << QStringLiteral("error: ") + text;
    if (onMessage)
        onMessage(text);
}

bool RecordingPlatform::ask(QWidget *, const QString &text)
{
    events << QStringLiteral("ask: ") + text;
    return answer(askAnswers, QStringLiteral("question")).value_or(false);
}

void RecordingPlatform::beep() { events << QStringLiteral("beep"); }

std::optional<QString> RecordingPlatform::openFileName(QWidget *, const FileDialogOptions &options)
{
    fileDialogs << options;
    events << QStringLiteral("open dialog");
    return answer(openAnswers, QStringLiteral("open dialog"));
}

std::optional<QString> RecordingPlatform::saveFileName(QWidget *, const FileDialogOptions &options)
{
    fileDialogs << options;
    events << QStringLiteral("save dialog");
    return answer(saveAnswers, QStringLiteral("save dialog"));
}

std::optional<QColor> RecordingPlatform::chooseColor(QWidget *, const QColor &)
{
    events << QStringLiteral("color dialog");
    return answer(colorAnswers, QStringLiteral("color dialog"));
}

std::optional<QFont> RecordingPlatform::chooseFont(QWidget *, const QFont &)
{
    events << QStringLiteral("font dialog");
    return answer(fontAnswers, QStringLiteral("font dialog"));
}

std::optional<Platform::FontAndColor> RecordingPlatform::chooseFontAndColor(QWidget *parent, const QFont &initial,
                                                                            const QColor &initialColor)
{
    const std::optional<QFont> font = chooseFont(parent, initial);
    QColor color = initialColor;
    if (!fontColorAnswers.empty()) {
        color = fontColorAnswers.front();
        fontColorAnswers.pop_front();
    }
    if (!font)
        return std::nullopt;
    return FontAndColor{*font, color};
}

bool RecordingPlatform::clipboardHasText() { return hasText; }
QString RecordingPlatform::clipboardText() { return hasText ? clipboard : QString(); }
void RecordingPlatform::setClipboardText(const QString &text)
{
    clipboard = text;
    hasText = true;
}

QDate RecordingPlatform::today() { return todayValue; }
QLocale RecordingPlatform::locale() { return localeValue; }
void RecordingPlatform::sleep(int milliseconds) { sleptMs += milliseconds; }
QString RecordingPlatform::programFolder() { return folder; }

QString RecordingPlatform::executableFolder()
{
    return executableFolderValue.isEmpty() ? folder : executableFolderValue;
}

std::unique_ptr<PrintJob> RecordingPlatform::defaultPrinter(const QString &jobTitle, bool highResolution)
{
    events << QStringLiteral("print: ") + jobTitle;
    if (printerOutput.isEmpty())
        throw PrintError(QStringLiteral("There is no default printer currently selected"));
    auto job = std::make_unique<PrinterJob>(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    job->printer().setOutputFormat(QPrinter::PdfFormat);
    job->printer().setOutputFileName(printerOutput);
    job->printer().setDocName(jobTitle);
    return job;
}

} // namespace arkelo::test
