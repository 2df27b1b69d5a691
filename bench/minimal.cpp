// SPDX-License-Identifier: MIT
// The yardstick for start-up: the least a Qt Widgets program does to show
// a window the size of the launcher with three text buttons.
// With --tools it also builds, at start, three tool windows of the tools'
// sizes (hidden): a button hides the launcher and shows its tool, closing
// the tool shows the launcher again. That is the floor of a hand-over
// between two prebuilt windows.
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstring>

namespace {

class Tool : public QWidget {
public:
    Tool(QWidget *launcher, const QString &caption, QSize size) : m_launcher(launcher)
    {
        setWindowTitle(caption);
        setFixedSize(size);
        auto *field = new QLineEdit(this);
        field->setGeometry(8, 8, 200, 24);
        auto *button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(8, 40, 75, 25);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        m_launcher->show();
    }

private:
    QWidget *m_launcher;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool tools = argc > 1 && !strcmp(argv[1], "--tools");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Arkelo"));
    window.setFixedSize(419, 113);
    const char *captions[] = {"Rahuri", "Hinnoittelu", "Kalenteri"};
    const QSize toolSizes[] = {{471, 417}, {673, 495}, {544, 573}};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(captions[i]), &window);
        button->setGeometry(8 + 136 * i, 8, 121, 57);
        if (tools) {
            auto *tool = new Tool(&window, QString::fromUtf8(captions[i]), toolSizes[i]);
            QObject::connect(button, &QPushButton::clicked, tool, [&window, tool] {
                window.hide();
                tool->show();
                tool->raise();
                tool->activateWindow();
            });
        }
    }
    window.show();
    return app.exec();
}
