// SPDX-License-Identifier: MIT
// The yardstick for start-up: the least a Qt Widgets program does to show
// a window the size of the launcher with three text buttons.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Arkelo"));
    window.setFixedSize(419, 113);
    const char *captions[] = {"Rahuri", "Hinnoittelu", "Kalenteri"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(captions[i]), &window);
        button->setGeometry(8 + 136 * i, 8, 121, 57);
    }
    window.show();
    return app.exec();
}
