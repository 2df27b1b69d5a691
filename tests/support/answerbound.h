// SPDX-License-Identifier: MIT
// A bound on a question to an accessible interface: a question that is never
// answered (the toolkit spinning in its text code) ends the test program with
// the question named, where the test would otherwise hang until killed.
#pragma once

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace arkelo::test {

class AnswerBound {
public:
    explicit AnswerBound(std::chrono::seconds bound = std::chrono::seconds(60))
        : m_thread([this, bound] {
              std::unique_lock lock(m_mutex);
              for (;;) {
                  const unsigned seen = m_asked;
                  if (m_cv.wait_for(lock, bound, [&] { return m_done || m_asked != seen; })) {
                      if (m_done)
                          return;
                      continue;
                  }
                  std::fprintf(stderr, "FAIL: no answer to %s\n", m_question.toLocal8Bit().constData());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {}
    ~AnswerBound()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

    // Names the question about to be asked; each call restarts the bound.
    void asking(const QString &question)
    {
        {
            std::lock_guard lock(m_mutex);
            m_question = question;
            ++m_asked;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    QString m_question;
    unsigned m_asked = 0;
    bool m_done = false;
    std::thread m_thread;
};

inline const char *boundaryName(QAccessible::TextBoundaryType kind)
{
    switch (kind) {
    case QAccessible::CharBoundary: return "character";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "whole text";
    }
    return "?";
}

constexpr QAccessible::TextBoundaryType AllBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Asks `text` every question a reader asks (the item at, before and after
// every offset from 0 to one past the end, of every kind, and the format
// run) under the bound, and checks each answer against the text. Returns the
// first wrong answer, or an empty string.
inline QString askEverything(QAccessibleTextInterface *text, const QString &who, AnswerBound &bound)
{
    const int length = text->characterCount();
    const QString all = text->text(0, length);
    if (all.size() != length)
        return QStringLiteral("%1: text(0, %2) gives %3 characters").arg(who).arg(length).arg(all.size());
    for (QAccessible::TextBoundaryType kind : AllBoundaries) {
        for (int offset = 0; offset <= length + 1; ++offset) {
            const QString where = QStringLiteral("%1: %2 at offset %3 of \"%4\"")
                                      .arg(who, QLatin1String(boundaryName(kind)))
                                      .arg(offset)
                                      .arg(all);
            int s = 0, e = 0;
            bound.asking(QStringLiteral("the ") + where);
            const QString at = text->textAtOffset(offset, kind, &s, &e);
            if (offset > length) {
                if (s != -1 || e != -1 || !at.isEmpty())
                    return where + QStringLiteral(": answered beyond the end");
                continue;
            }
            if (s < 0 || e < s || e > length || at != all.mid(s, e - s))
                return where + QStringLiteral(": \"%1\" %2-%3").arg(at).arg(s).arg(e);
            // The item holds its offset; at the end it is the one that ends
            // there (or nothing, for a character).
            const bool holds = offset < length ? (s <= offset && offset < e) : e == length;
            if (!holds || (kind == QAccessible::CharBoundary && offset < length && at.isEmpty()))
                return where + QStringLiteral(": \"%1\" %2-%3 does not hold it").arg(at).arg(s).arg(e);
            if (kind == QAccessible::NoBoundary && (s != 0 || e != length))
                return where + QStringLiteral(": not the whole text");
            int bs = 0, be = 0;
            bound.asking(QStringLiteral("the item before the ") + where);
            const QString before = text->textBeforeOffset(offset, kind, &bs, &be);
            if (bs < 0 || be > s || before != all.mid(bs, be - bs) || (s > 0 && before.isEmpty()))
                return QStringLiteral("before ") + where + QStringLiteral(": \"%1\" %2-%3").arg(before).arg(bs).arg(be);
            int as = 0, ae = 0;
            bound.asking(QStringLiteral("the item after the ") + where);
            const QString after = text->textAfterOffset(offset, kind, &as, &ae);
            if (as < e || ae > length || after != all.mid(as, ae - as) || (e < length && after.isEmpty()))
                return QStringLiteral("after ") + where + QStringLiteral(": \"%1\" %2-%3").arg(after).arg(as).arg(ae);
        }
    }
    for (int offset = 0; offset < length; ++offset) {
        int s = 0, e = 0;
        bound.asking(QStringLiteral("%1: the format run at %2").arg(who).arg(offset));
        text->attributes(offset, &s, &e);
        if (!(s <= offset && offset < e && e <= length))
            return QStringLiteral("%1: the format run at %2 is %3-%4").arg(who).arg(offset).arg(s).arg(e);
    }
    return QString();
}

} // namespace arkelo::test
