// SPDX-License-Identifier: MIT
#include "pricelist/linefield.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace arkelo {

LineField::LineField(QLineEdit *field, Kind kind, int typedLimit)
    : QValidator(field), m_field(field), m_last(field->text())
{
    m_rule.storable = true;
    m_rule.trimmed = m_rule.digitsOnly = kind == Kind::Digits;
    m_rule.limit = typedLimit > 0 ? typedLimit : -1;
}

LineField *LineField::install(QLineEdit *field, Kind kind, int typedLimit)
{
    auto *filter = new LineField(field, kind, typedLimit);
    field->setValidator(filter);
    field->installEventFilter(filter);
    return filter;
}

bool LineField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData() && drop->mimeData()->hasText() && !lineTaken(drop->mimeData()->text(), m_rule)) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
    }
    return QValidator::eventFilter(watched, event);
}

void LineField::setProgramText(const QString &text)
{
    m_programText = true;
    m_field->setText(text);
    m_programText = false;
    m_last = m_field->text();
}

QValidator::State LineField::validate(QString &input, int &pos) const
{
    if (m_programText) {
        m_last = input;
        return Acceptable;
    }
    // What changed: the text between the part kept in front and the part
    // kept behind.
    const QString &before = m_last;
    const qsizetype shorter = qMin(before.size(), input.size());
    qsizetype front = 0;
    while (front < shorter && before[front] == input[front])
        ++front;
    qsizetype back = 0;
    while (back < shorter - front && before[before.size() - 1 - back] == input[input.size() - 1 - back])
        ++back;
    const QStringView added = QStringView(input).mid(front, input.size() - front - back);
    if (added.isEmpty()) {
        m_last = input;
        return Acceptable;
    }
    const std::optional<QString> put = lineTaken(added, m_rule, front + back);
    if (!put)
        return Invalid;
    input = input.left(front) + *put + input.right(back);
    pos = int(front + put->size());
    m_last = input;
    return Acceptable;
}

} // namespace arkelo
