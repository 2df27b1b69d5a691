// SPDX-License-Identifier: MIT
// The calculation viewer "Lasku:": any file as plain text, editable and
// saved again; modeless beside the calculator.
#pragma once

#include <QMainWindow>
#include <QScopedPointer>
#include <QSize>

namespace Ui {
class TEUROForm3;
}
class QAction;
class QPlainTextEdit;

class TEUROForm3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TEUROForm3(QWidget *parent = nullptr);
    ~TEUROForm3() override;

    // The smallest the viewer gets, and the text area's margins to it.
    static constexpr QSize MinimumSize{424, 235};
    static constexpr QSize MemoMargins{23, 66};

    QPlainTextEdit *Memo1;
    QAction *Tallenna1;

    // The text area's whole text, line breaks as "\n".
    QString text() const;
    void setText(const QString &text);

    void Tallenna1Click();
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QScopedPointer<Ui::TEUROForm3> ui;
};
