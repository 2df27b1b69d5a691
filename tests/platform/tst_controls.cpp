// SPDX-License-Identifier: MIT
// A window's declared controls: found in its layout by name and class,
// once built; a slip in the declaration stops the first build with a
// message that names the window and the control.
#include "platform/formbase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace arkelo;

namespace {

// A window whose build step lays out an "Edit1" field and a "Button1"
// button, plus whatever a case adds.
class Probe : public Form<QWidget> {
    Q_OBJECT
public:
    explicit Probe(std::function<void(Probe *)> extra = {}) : m_extra(std::move(extra))
    {
        setObjectName(QStringLiteral("Probe"));
    }

    ARKELO_CONTROL(QLineEdit, Edit1);
    ARKELO_CONTROL(QPushButton, Button1);
    QString seenInBuild;

protected:
    void buildControls() override
    {
        (new QLineEdit(this))->setObjectName(QStringLiteral("Edit1"));
        // Reached during the build: found as soon as it is there.
        seenInBuild = Edit1->objectName();
        (new QPushButton(this))->setObjectName(QStringLiteral("Button1"));
        if (m_extra)
            m_extra(this);
    }

private:
    std::function<void(Probe *)> m_extra;
};

class MissingControl : public Probe {
public:
    ARKELO_CONTROL(QLineEdit, Edit2);
};

class WrongClass : public Probe {
public:
    ARKELO_CONTROL(QLabel, Button1Label);
    WrongClass() : Probe([](Probe *w) { (new QPushButton(w))->setObjectName(QStringLiteral("Button1Label")); }) {}
};

class NamedTwice : public Probe {
public:
    NamedTwice() : Probe([](Probe *w) { (new QLabel(w))->setObjectName(QStringLiteral("Button1")); }) {}
};

class ReachedTooEarly : public Probe {
public:
    ReachedTooEarly() : Probe([](Probe *w) { static_cast<ReachedTooEarly *>(w)->Edit3->setText({}); }) {}
    ARKELO_CONTROL(QLineEdit, Edit3);
};

// Run in a child process of this test: builds the faulty window named.
int buildFaulty(const QByteArray &which)
{
    std::unique_ptr<Probe> window;
    if (which == "missing")
        window = std::make_unique<MissingControl>();
    else if (which == "class")
        window = std::make_unique<WrongClass>();
    else if (which == "twice")
        window = std::make_unique<NamedTwice>();
    else if (which == "early")
        window = std::make_unique<ReachedTooEarly>();
    else
        return 2;
    window->show();
    return 0;
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void foundOnceBuilt();
    void slipStopsTheFirstBuild_data();
    void slipStopsTheFirstBuild();
};

void TestControls::foundOnceBuilt()
{
    Probe w;
    QVERIFY(!w.controlsBuilt());
    QVERIFY(w.findChildren<QObject *>().isEmpty());
    // The first reach builds, and every declared control is found.
    QPushButton *button = w.Button1;
    QVERIFY(w.controlsBuilt());
    QCOMPARE(button, w.findChild<QPushButton *>("Button1"));
    QCOMPARE(w.Edit1.get(), w.findChild<QLineEdit *>("Edit1"));
    QCOMPARE(w.seenInBuild, QStringLiteral("Edit1"));
    QCOMPARE(w.declaredControls().size(), size_t(2));
    QCOMPARE(w.declaredControls().front()->name(), "Edit1");
    // A copy is the control itself, and adds no declaration.
    const Control<QLineEdit> copy = w.Edit1;
    QCOMPARE(copy.get(), w.Edit1.get());
    QCOMPARE(w.declaredControls().size(), size_t(2));
}

void TestControls::slipStopsTheFirstBuild_data()
{
    QTest::addColumn<QByteArray>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray("missing") << "Probe (Probe): its layout has no QLineEdit Edit2";
    QTest::newRow("another class") << QByteArray("class")
                                   << "Probe (Probe): Button1Label is a QPushButton in its layout, not a QLabel";
    QTest::newRow("named twice") << QByteArray("twice") << "Probe (Probe): its layout has 2 objects named Button1";
    QTest::newRow("reached before it is laid out")
        << QByteArray("early") << "Probe (Probe): its layout has no QLineEdit Edit3";
}

void TestControls::slipStopsTheFirstBuild()
{
    QFETCH(QByteArray, which);
    QFETCH(QString, message);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ARKELO_BUILD_FAULTY"), QString::fromLatin1(which));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, "the build went on");
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(output.contains(message), qPrintable(output));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (const QByteArray which = qgetenv("ARKELO_BUILD_FAULTY"); !which.isEmpty())
        return buildFaulty(which);
    TestControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls.moc"
