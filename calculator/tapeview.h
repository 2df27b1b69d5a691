// SPDX-License-Identifier: MIT
// The calculator's tape on screen, as a classic list box shows its rows:
// 20 pixels high, never a horizontal scroll bar, a row wider than the list
// cut at its edge. A screen reader or magnifier is told the rows as they
// are on screen: each spans the list's visible width, and a row scrolled
// out of view is not showing.
#pragma once

#include <QListView>

namespace arkelo {

class TapeView : public QListView {
    Q_OBJECT
public:
    explicit TapeView(QWidget *parent = nullptr);

    // Narrows the tape's face, by as little as it takes, so that a row of
    // this text shows whole beside the vertical scroll bar.
    void fitRowsTo(const QString &widest);

    // The part of a row that is on screen, in the viewport's pixels; empty
    // for a row scrolled out of view or one that does not exist.
    QRect shownRowRect(int row) const;

private:
    // Where the text of a row can go when the vertical scroll bar shows.
    int rowTextWidth() const;
};

} // namespace arkelo
