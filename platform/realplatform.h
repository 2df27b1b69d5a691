// SPDX-License-Identifier: MIT
#pragma once

#include "platform/platform.h"

namespace arkelo {

// Where the program keeps its own files: the executable's folder when the
// user may write there and it is not an installed program's system folder;
// otherwise the per-user data folder.
QString chooseProgramFolder(const QString &executableFolder, bool writable, const QString &userDataFolder);

// The platform the program runs on: Qt's message boxes, dialogs, clipboard
// and printers.
class RealPlatform : public Platform {
public:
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
};

} // namespace arkelo
