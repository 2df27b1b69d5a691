// SPDX-License-Identifier: MIT
#include "shell/fonts.h"

#include "platform/faces.h"

#include <QApplication>
#include <QFont>

namespace arkelo {

void installFonts()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    const QStringList serif = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                               QStringLiteral("DejaVu Serif")};
    const QStringList mono = {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                              QStringLiteral("DejaVu Sans Mono")};
    for (const char *family :
         {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Arial", "Tahoma", "Helvetica"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    for (const char *family : {"Times New Roman", "MS Serif", "Times"})
        QFont::insertSubstitutions(QString::fromLatin1(family), serif);
    for (const char *family : {"Courier New", "Courier", "Fixedsys", "Lucida Console"})
        QFont::insertSubstitutions(QString::fromLatin1(family), mono);

    QFont base(faces::sans());
    base.setPointSize(9);
    QApplication::setFont(base);
}

} // namespace arkelo
