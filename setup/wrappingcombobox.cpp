/*
 * Paints the closed combo box in two passes, style first and wrapped text over it; painting and
 * the fit test share one rectangle and one set of flags, so their answers agree.
 */
#include "wrappingcombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

WrappingComboBox::WrappingComboBox(QWidget *parent) : QComboBox(parent) {}

QRect WrappingComboBox::textArea() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Two pixels come off the left and one off the right: a field 100 wide leaves 97.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(2, 0, -1, 0);
}

bool WrappingComboBox::fitsWhole(const QString &text) const
{
    const QRect area = textArea();
    // Wrapping turns excess length into height; width overflows only when a single word is too
    // long to break.
    const QRect needed = fontMetrics().boundingRect(area, cTextFlags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

void WrappingComboBox::paintEvent(QPaintEvent *)
{
    // The style draws the box and its arrow; the text is ours, wrapped where the style's
    // would be cut off.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = option.currentText;
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textArea(), cTextFlags, text);
}
