// SPDX-License-Identifier: MIT
// What a screen reader meets: every window reports itself as a window or a
// dialog, and every control a user can type into or press has a name.
#include "shell/forms.h"
#include "shell/startup.h"
#include "tests/support/answerbound.h"
#include "tests/support/recordingplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace arkelo;

namespace {

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Slider: return true;
    default: return false;
    }
}

// Lines "role name" for every node under an interface, depth first.
void walk(QAccessibleInterface *node, const QString &indent, QStringList &lines, QStringList &unnamed)
{
    if (!node || !node->isValid())
        return;
    const QString name = node->text(QAccessible::Name);
    const QAccessible::Role role = node->role();
    lines << indent + QString::number(int(role), 16) + QLatin1Char(' ') + name;
    if (interactive(role) && !node->state().invisible && name.trimmed().isEmpty()) {
        QObject *o = node->object();
        unnamed << (o ? o->objectName() : QStringLiteral("?")) + QLatin1Char('/') + QString::number(int(role), 16);
    }
    // Rows and cells of lists and tables are content, not controls.
    if (role == QAccessible::List || role == QAccessible::Table)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), indent + QStringLiteral("  "), lines, unnamed);
}

} // namespace

class TestWindowAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyTextAnswersEveryQuestion_data() { everyControlHasAName_data(); }
    void everyTextAnswersEveryQuestion();

private:
    test::RecordingPlatform *rec = nullptr;
};

void TestWindowAccessibility::initTestCase()
{
    rec = new test::RecordingPlatform;
    createForms();
}

void TestWindowAccessibility::cleanupTestCase()
{
    destroyForms();
    delete rec;
}

void TestWindowAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("form");
    for (const char *name : {"Form1", "Form2", "Form5", "EUROForm1", "EUROForm2", "EUROForm3", "EUROForm4", "Form6",
                             "Form7", "Form8", "Form9"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void TestWindowAccessibility::everyControlHasAName()
{
    QFETCH(QString, form);
    QWidget *window = topLevel(form);
    QVERIFY(window);
    // Pages and fields hidden at start are read when shown: walk them shown.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QVERIFY(root);
    QVERIFY2(root->role() == QAccessible::Window || root->role() == QAccessible::Dialog,
             qPrintable(QString::number(int(root->role()), 16)));
    QVERIFY(!root->text(QAccessible::Name).isEmpty());
    QStringList lines, unnamed;
    walk(root, QString(), lines, unnamed);
    if (qEnvironmentVariableIsSet("ARKELO_DUMP_ACCESSIBLE"))
        qInfo("%s", qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    window->hide();
}

namespace {

void textNodes(QAccessibleInterface *node, QList<QAccessibleInterface *> &out)
{
    if (!node || !node->isValid())
        return;
    if (node->textInterface())
        out << node;
    if (node->role() == QAccessible::List || node->role() == QAccessible::Table)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        textNodes(node->child(i), out);
}

} // namespace

// Every text of every window (fields, spin boxes, text areas, the calendar's
// sheet) answers a reader's every question about its items, from the first
// offset to one past the end, and the answers agree with the text: empty
// fields are asked again holding a value.
void TestWindowAccessibility::everyTextAnswersEveryQuestion()
{
    QFETCH(QString, form);
    QWidget *window = topLevel(form);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QList<QAccessibleInterface *> texts;
    textNodes(QAccessible::queryAccessibleInterface(window), texts);
    test::AnswerBound bound;
    for (QAccessibleInterface *node : texts) {
        QObject *o = node->object();
        const QString who = form + QLatin1Char('/') + (o ? o->objectName() : QString()) + QLatin1Char('/')
                            + node->text(QAccessible::Name);
        QString wrong = test::askEverything(node->textInterface(), who, bound);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QAccessibleEditableTextInterface *editable = node->editableTextInterface();
        if (editable && node->textInterface()->characterCount() == 0 && !node->state().readOnly) {
            editable->insertText(0, QStringLiteral("18.6 kpl"));
            wrong = test::askEverything(node->textInterface(), who, bound);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            editable->deleteText(0, node->textInterface()->characterCount());
        }
    }
    window->hide();
}

QTEST_MAIN(TestWindowAccessibility)
#include "tst_window_accessibility.moc"
