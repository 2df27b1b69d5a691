// SPDX-License-Identifier: MIT
#include "platform/pastefilter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace arkelo {

std::optional<QString> lineTaken(QStringView text, const LineRule &rule, qsizetype kept)
{
    qsizetype end = 0;
    while (end < text.size() && isOneLine(text.mid(end, 1)))
        ++end;
    QString line = rule.storable ? storableText(text.left(end)) : text.left(end).toString();
    if (rule.trimmed)
        line = line.trimmed();
    if (rule.digitsOnly) {
        for (const QChar c : line) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
    }
    if (rule.limit >= 0)
        line.truncate(std::max<qsizetype>(0, rule.limit - kept));
    return line;
}

namespace {
// A paste or a drop: the first line without the blanks around it.
LineRule pastedRule(int limit)
{
    LineRule rule;
    rule.limit = limit;
    return rule;
}
// An input method's commit is typing: its blanks stay, and its length is the
// typing limit's.
LineRule committedRule()
{
    LineRule rule;
    rule.trimmed = false;
    return rule;
}
} // namespace

void pasteInto(QLineEdit *field, const QString &text, int limit)
{
    const qsizetype kept = field->text().size() - field->selectedText().size();
    // The field cuts at its own maxLength too.
    field->insert(lineTaken(text, pastedRule(limit), kept).value_or(QString()));
}

namespace {

bool isPasteAction(const QAction *action)
{
    // Qt names the action in some versions; its text is the one sure mark.
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString text = action->text();
    return text.left(text.indexOf(QLatin1Char('\t'))) == QLineEdit::tr("&Paste");
}

class PasteFilter : public QObject {
public:
    PasteFilter(QLineEdit *field, int limit) : QObject(field), m_field(field), m_limit(limit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || m_forwarding)
            return false;
        // Only the events below touch the field: others also come while it
        // is being destroyed, when it is no line edit any more.
        switch (event->type()) {
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
        case QEvent::InputMethod:
            if (m_field->isReadOnly())
                return false;
            break;
        default: return false;
        }
        switch (event->type()) {
        case QEvent::ContextMenu: return contextMenu(static_cast<QContextMenuEvent *>(event));
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
                paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease: {
            // The X selection pasted with the middle button, at the caret the
            // press put there.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            m_field->deselect();
            paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::Drop: return drop(static_cast<QDropEvent *>(event));
        case QEvent::InputMethod: return inputMethod(static_cast<QInputMethodEvent *>(event));
        default: return false;
        }
    }

private:
    void paste(const QString &text) { pasteInto(m_field, text, m_limit); }

    bool contextMenu(QContextMenuEvent *event)
    {
        if (m_field->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu *menu = m_field->createStandardContextMenu();
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            if (!isPasteAction(action))
                continue;
            action->disconnect(m_field);
            QPointer<QLineEdit> field = m_field;
            const int limit = m_limit;
            connect(action, &QAction::triggered, m_field, [field, limit] {
                if (field)
                    pasteInto(field, QGuiApplication::clipboard()->text(QClipboard::Clipboard), limit);
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    bool drop(QDropEvent *event)
    {
        const QMimeData *data = event->mimeData();
        if (!data || !data->hasText())
            return false;
        // Moving a stretch within the field itself keeps its length.
        if (event->source() == m_field && event->dropAction() == Qt::MoveAction)
            return false;
        // The drop goes in beside the selection, not over it.
        const QString line = lineTaken(data->text(), pastedRule(m_limit), m_field->text().size()).value_or(QString());
        // Text moved from another field leaves it; when only part of it
        // comes in, it is copied instead, so the rest is not lost.
        Qt::DropActions actions = event->possibleActions();
        if (line != data->text() && (actions & Qt::CopyAction))
            actions = Qt::CopyAction;
        // The field itself places the text where it was dropped.
        QMimeData text;
        text.setText(line);
        QDropEvent forwarded(event->position(), actions, &text, event->buttons(), event->modifiers());
        if (actions & event->dropAction())
            forwarded.setDropAction(event->dropAction());
        m_forwarding = true;
        QCoreApplication::sendEvent(m_field, &forwarded);
        m_forwarding = false;
        event->setDropAction(forwarded.dropAction());
        event->setAccepted(forwarded.isAccepted());
        return true;
    }

    // An input method's commit is typing, blanks and all; it too goes in
    // as one line. Its length is left to the typing limit (the field's
    // maxLength or its key filter), which sees what a key filter keeps.
    bool inputMethod(QInputMethodEvent *event)
    {
        const QString commit = event->commitString();
        if (commit.isEmpty())
            return false;
        const QString line = lineTaken(commit, committedRule()).value_or(QString());
        if (line == commit)
            return false;
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(line, event->replacementStart(), event->replacementLength());
        m_forwarding = true;
        QCoreApplication::sendEvent(m_field, &cut);
        m_forwarding = false;
        event->setAccepted(cut.isAccepted());
        return true;
    }

    QLineEdit *m_field;
    int m_limit;
    bool m_forwarding = false;
};

} // namespace

void installPasteFilter(QLineEdit *field, int limit) { field->installEventFilter(new PasteFilter(field, limit)); }

} // namespace arkelo
