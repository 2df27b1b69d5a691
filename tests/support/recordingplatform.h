// SPDX-License-Identifier: MIT
// A platform for window tests: every message, error report and beep is
// recorded in order, and dialogs are answered from queues. A dialog asked
// with nothing queued is recorded as unexpected and answered "cancel".
#pragma once

#include "platform/platform.h"

#include <QLocale>
#include <QStringList>
#include <deque>
#include <functional>

namespace arkelo::test {

class RecordingPlatform : public Platform {
public:
    RecordingPlatform();           // installs itself
    ~RecordingPlatform() override; // restores the real platform

    // "message: <text>", "error: <text>", "beep", "open: <title>", ...
    QStringList events;
    QStringList takeEvents();

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<bool>> askAnswers; // none queued: recorded as unexpected, answered "Ei"
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<QColor> fontColorAnswers;  // the font dialog's colour; none queued: unchanged
    QList<FileDialogOptions> fileDialogs; // what each file dialog was opened with

    // Runs while a message or error box would be showing (e.g. to check
    // which window is active, or to answer nested prompts).
    std::function<void(const QString &)> onMessage;

    bool hasText = true;
    QString clipboard;
    QDate todayValue{2005, 1, 15};
    QLocale localeValue{QLocale::Finnish, QLocale::Finland};
    QString folder;                // programFolder(); a temporary folder by default
    QString executableFolderValue; // executableFolder(); empty: the same as folder
    QString printerOutput;         // PDF file the "default printer" writes; empty: no printer
    int sleptMs = 0;

    void showMessage(QWidget *parent, const QString &text) override;
    void showError(QWidget *parent, const QString &text) override;
    bool ask(QWidget *parent, const QString &text) override;
    void beep() override;
    std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    std::optional<FontAndColor> chooseFontAndColor(QWidget *parent, const QFont &initial,
                                                   const QColor &initialColor) override;
    bool clipboardHasText() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    QDate today() override;
    QLocale locale() override;
    void sleep(int milliseconds) override;
    QString programFolder() override;
    QString executableFolder() override;
    std::unique_ptr<PrintJob> defaultPrinter(const QString &jobTitle, bool highResolution) override;

private:
    template <class T> std::optional<T> answer(std::deque<std::optional<T>> &queue, const QString &what);
    QString m_tempFolder;
};

} // namespace arkelo::test
