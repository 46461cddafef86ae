#pragma once
// A bar across the window with a message and the one thing it offers to do about it (say,
// discard what was restored). It waits for nobody: the clock counts and sounds on while it
// shows, and it goes when its action is taken or it is closed.

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

class NoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // The action's caption; the bar goes when it is taken.
    void setActionText(const QString &text);

signals:
    void actionTaken();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_label = nullptr;
    QPushButton *m_action = nullptr;
    QToolButton *m_close = nullptr;
};
