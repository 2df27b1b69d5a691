// SPDX-License-Identifier: MIT
// The thin layer between the windows and the toolkit/system services that
// block, make noise or reach outside the program. The program uses the real
// implementation; window tests install a recording one that logs every
// message and beep in order and answers dialogs from queues.
#pragma once

#include "platform/namefilter.h"
#include "platform/printjob.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QLocale;
class QImage;

namespace arkelo {

struct FileDialogOptions {
    QString title; // empty: the toolkit's own
    // Each made by nameFilter(): the dialog shows the description exactly as
    // given and matches the patterns, e.g. "Rahurin tiedostot(*.las)" for
    // *.las, "Kaikki tiedostot" for *.
    QStringList filters;
    int filterIndex = 0;   // the filter selected when the dialog opens
    QString defaultSuffix; // added to a typed name without an extension, e.g. "las"
    QString initialPath;   // the starting file name (or folder)
    bool picturePreview = false;
    // With picturePreview: turns a file into the picture shown beside the list.
    std::function<QImage(const QString &)> previewLoader;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box with an OK button.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // The general error report: a modal box with an error icon.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // A modal question with the buttons "Kyllä" (the default) and "Ei":
    // true for "Kyllä".
    virtual bool ask(QWidget *parent, const QString &text) = 0;
    virtual void beep() = 0;

    // Modal file dialogs; nullopt when cancelled.
    virtual std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) = 0;
    // The font dialog with a text colour among its effects.
    struct FontAndColor {
        QFont font;
        QColor color;
    };
    virtual std::optional<FontAndColor> chooseFontAndColor(QWidget *parent, const QFont &initial,
                                                           const QColor &initialColor)
    {
        const std::optional<QFont> font = chooseFont(parent, initial);
        if (!font)
            return std::nullopt;
        return FontAndColor{*font, initialColor};
    }

    // The plain-text clipboard.
    virtual bool clipboardHasText() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Today's date and the user's locale (short date format, weekday names).
    virtual QDate today() = 0;
    virtual QLocale locale() = 0;
    virtual void sleep(int milliseconds) = 0;

    // The folder the program keeps its own files in.
    virtual QString programFolder() = 0;
    // The folder of the program's executable; it differs from programFolder()
    // when the program falls back to the user's data folder.
    virtual QString executableFolder() { return programFolder(); }

    // A job with the given title on the system's default printer. Throws
    // PrintError with the printing layer's message when there is none.
    virtual std::unique_ptr<PrintJob> defaultPrinter(const QString &jobTitle, bool highResolution) = 0;
};

Platform &platform();
// Installs another implementation (tests); nullptr restores the real one.
void setPlatform(Platform *platform);

} // namespace arkelo
