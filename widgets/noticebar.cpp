/*
 * Builds a row of a wrapping message, an action button and a close button, and signals only the
 * action. The caller supplies the message and the caption, while the bar translates its close
 * button itself. Both buttons hide the bar without deleting it, so it can be shown again.
 */
#include "noticebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

NoticeBar::NoticeBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("noticeBar"));
    // Dark on pale yellow, apart from the clock's black: the operator sees it, the archers
    // read past it.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xF3, 0xB0));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFrameShape(QFrame::StyledPanel);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("noticeText"));
    m_label->setWordWrap(true);
    QFont font = m_label->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_label->setFont(font);
    m_action = new QPushButton(this);
    m_action->setObjectName(QStringLiteral("noticeAction"));
    m_action->hide();
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("noticeClose"));
    m_close->setText(QStringLiteral("\u00D7"));
    m_close->setAutoRaise(true);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 6, 6);
    // The stretch of 1 gives spare width to the message, which keeps both buttons at the far end.
    row->addWidget(m_label, 1);
    row->addWidget(m_action);
    row->addWidget(m_close);

    connect(m_action, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so a receiver that shows the bar again with a new message is
        // not undone.
        hide();
        emit actionTaken();
    });
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    retranslate();
}

QString NoticeBar::text() const
{
    return m_label->text();
}

void NoticeBar::setText(const QString &text)
{
    m_label->setText(text);
}

void NoticeBar::setActionText(const QString &text)
{
    m_action->setText(text);
    // An empty caption takes the button away, leaving the message and the close button.
    m_action->setVisible(!text.isEmpty());
}

void NoticeBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void NoticeBar::retranslate()
{
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
}
