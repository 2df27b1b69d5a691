// SPDX-License-Identifier: MIT
#include "platform/realplatform.h"

#include "platform/errors.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QLibrary>
#include <QStandardPaths>
#include <QThread>

namespace arkelo {

namespace {

Platform *g_installed = nullptr;

QString appTitle() { return QStringLiteral("Arkelo"); }

void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, appTitle(), text, QMessageBox::Ok, parent);
    // Texts quote what the user typed or pasted: shown as written, never as
    // markup (which could also pull in pictures from the disk).
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The toolkit's dialogs keep their memory (the file dialogs' visited folders
// and places, the colour dialog's custom colours) in the user's
// configuration, where it would outlast the run: the program writes only its
// own files and those the user saves. Their settings go where nothing can be
// written or read (below a device, which no one can make a folder), and the
// file dialogs hand their memory on to the next one here, for the run only.
// Qt's own dialogs throughout: a desktop's native ones keep memories of
// their own, and list folders in their own way.
void keepDialogMemoryForTheRun()
{
    static const bool redirected = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(redirected);
}

QByteArray &fileDialogMemory()
{
    static QByteArray state;
    return state;
}

// The type column and the icons of the file dialogs by the file's name alone:
// the toolkit's own provider reads a listed file's first bytes for them, and
// reading a file such as /proc/kmsg, or a named pipe, never ends. Folders
// and drives keep the toolkit's answers, which need no reading.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::icon(info);
        return QFileIconProvider::icon(QFileIconProvider::File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::type(info);
        // By name; a pipe, a socket or a device is told by its kind.
        const QMimeType mime = m_mimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimeTypes;
};

std::optional<QString> runFileDialog(QWidget *parent, const FileDialogOptions &options, bool save)
{
    keepDialogMemoryForTheRun();
    NameOnlyIcons icons; // outlives the dialog and its folder model
    QFileDialog dialog(parent, options.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&icons);
    if (!fileDialogMemory().isEmpty())
        dialog.restoreState(fileDialogMemory());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The classic dialogs neither ask before overwriting nor insist that a
    // typed name exists; the windows decide what to do with the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!options.filters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters(options.filters);
        dialog.selectNameFilter(options.filters.value(options.filterIndex));
    }
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialPath.isEmpty()) {
        const QFileInfo info(options.initialPath);
        if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    QLabel *preview = nullptr;
    if (options.picturePreview) {
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
            preview = new QLabel(&dialog);
            preview->setFixedSize(160, 160);
            preview->setAlignment(Qt::AlignCenter);
            preview->setFrameShape(QFrame::StyledPanel);
            grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
            const auto loader = options.previewLoader;
            QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview, loader](const QString &path) {
                QImage image;
                if (loader && QFileInfo(path).isFile())
                    image = loader(path);
                if (image.isNull()) {
                    preview->setPixmap(QPixmap());
                    preview->setText(QString());
                    return;
                }
                preview->setPixmap(QPixmap::fromImage(image.width() > 160 || image.height() > 160 ? image.scaled(
                                                          160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                                                                                  : image));
            });
        }
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    fileDialogMemory() = dialog.saveState();
    if (!accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Platform &platform()
{
    static RealPlatform real;
    return g_installed ? *g_installed : real;
}

void setPlatform(Platform *p) { g_installed = p; }

void RealPlatform::showMessage(QWidget *parent, const QString &text) { showBox(parent, QMessageBox::NoIcon, text); }

void RealPlatform::showError(QWidget *parent, const QString &text) { showBox(parent, QMessageBox::Critical, text); }

bool RealPlatform::ask(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, appTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void RealPlatform::beep() { QApplication::beep(); }

std::optional<QString> RealPlatform::openFileName(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, false);
}

std::optional<QString> RealPlatform::saveFileName(QWidget *parent, const FileDialogOptions &options)
{
    return runFileDialog(parent, options, true);
}

std::optional<QColor> RealPlatform::chooseColor(QWidget *parent, const QColor &initial)
{
    keepDialogMemoryForTheRun();
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> RealPlatform::chooseFont(QWidget *parent, const QFont &initial)
{
    keepDialogMemoryForTheRun();
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<Platform::FontAndColor> RealPlatform::chooseFontAndColor(QWidget *parent, const QFont &initial,
                                                                       const QColor &initialColor)
{
    // Qt's font dialog has no colour: a colour button joins its effects.
    keepDialogMemoryForTheRun();
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    QColor color = initialColor;
    // The button belongs to the effects group from the start: a parentless
    // button would be a window of its own for the moment it takes to add it,
    // and a screen reader would keep it as one.
    const QList<QGroupBox *> groups = dialog.findChildren<QGroupBox *>();
    QGroupBox *effects = groups.isEmpty() || !groups.constFirst()->layout() ? nullptr : groups.constFirst();
    auto *button = new QPushButton(QStringLiteral("Väri..."), effects ? static_cast<QWidget *>(effects) : &dialog);
    const auto showColor = [button, &color] {
        QPixmap swatch(24, 12);
        swatch.fill(color);
        button->setIcon(QIcon(swatch));
    };
    showColor();
    QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
        QColorDialog colors(color, &dialog);
        colors.setOption(QColorDialog::DontUseNativeDialog, true);
        if (colors.exec() == QDialog::Accepted) {
            color = colors.selectedColor();
            showColor();
        }
    });
    if (effects) {
        // Tab reaches it after the group's own boxes, before what follows
        // the group.
        QWidget *last = nullptr;
        for (QWidget *w : effects->findChildren<QWidget *>())
            if (w != button && (w->focusPolicy() & Qt::TabFocus))
                last = w;
        effects->layout()->addWidget(button);
        if (last)
            QWidget::setTabOrder(last, button);
    } else if (dialog.layout()) {
        dialog.layout()->addWidget(button);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontAndColor{dialog.selectedFont(), color};
}

bool RealPlatform::clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString RealPlatform::clipboardText() { return QGuiApplication::clipboard()->text(); }

void RealPlatform::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QDate RealPlatform::today() { return QDate::currentDate(); }

QLocale RealPlatform::locale() { return QLocale::system(); }

void RealPlatform::sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

QString chooseProgramFolder(const QString &executableFolder, bool writable, const QString &userDataFolder)
{
    const QString dir = QDir::cleanPath(executableFolder);
    // Even root may write to /usr/bin, but a program installed there must
    // keep the user's catalogue and settings with the user.
    const bool installed = dir.endsWith(QLatin1String("/usr/bin")) || dir.endsWith(QLatin1String("/usr/local/bin"))
                           || dir.endsWith(QLatin1String("/usr/games")) || dir.startsWith(QLatin1String("/opt/"))
                           || dir == QLatin1String("/bin") || dir == QLatin1String("/usr/sbin");
    return writable && !installed ? dir : userDataFolder;
}

QString RealPlatform::programFolder()
{
    static const QString folder = [] {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(exeDir);
        const QString chosen = chooseProgramFolder(exeDir, info.isDir() && info.isWritable(),
                                                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QDir().mkpath(chosen);
        return chosen;
    }();
    return folder;
}

QString RealPlatform::executableFolder() { return QCoreApplication::applicationDirPath(); }

std::unique_ptr<PrintJob> RealPlatform::defaultPrinter(const QString &jobTitle, bool highResolution)
{
    // The printing module lies beside the program in the build tree and in
    // the program's library folder once installed; nowhere else is looked at.
    using Open = PrintJob *(*)(const QString &, bool);
    static const Open open = [] {
        const QString dir = QCoreApplication::applicationDirPath();
        QString error;
        for (const QString &candidate : {dir + QStringLiteral("/arkelo-printing.so"),
                                         dir + QStringLiteral("/" ARKELO_MODULE_DIR "/arkelo-printing.so")}) {
            if (!QFileInfo::exists(candidate))
                continue;
            QLibrary module(candidate);
            if (const auto f = reinterpret_cast<Open>(module.resolve("arkeloOpenDefaultPrinter")))
                return f;
            error = module.errorString();
        }
        throw error.isEmpty() ? printingFailed() : PrintError(error);
    }();
    std::unique_ptr<PrintJob> job(open(jobTitle, highResolution));
    if (!job)
        throw PrintError(QStringLiteral("There is no default printer currently selected"));
    return job;
}

} // namespace arkelo
