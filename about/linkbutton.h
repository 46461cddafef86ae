#pragma once
// A button that looks like a hyperlink: its text only, underlined, in the link colour,
// with a pointing hand over it. Clicks and the keyboard work as on any button.

#include <QAbstractButton>

class LinkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString &caption, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
