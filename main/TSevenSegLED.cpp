#include "TSevenSegLED.h"

#include "TSevenSegCell.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

TSevenSegLED::TSevenSegLED(QWidget *aParent) : QWidget(aParent)
{
    for (int i = 0; i < cDigits; ++i)
        fCells.append(new TSevenSegCell(this, i));
    // The cells carry the display's name so they can be told apart from another display's.
    auto nameCells = [this](const QString &aName) {
        for (TSevenSegCell *cell : std::as_const(fCells))
            cell->setObjectName(cell->property("styleName").toString() + aName);
    };
    connect(this, &QObject::objectNameChanged, this, nameCells);
    nameCells(QString());
}

QList<int> TSevenSegLED::FiguresOf(int aValue, int aDigits)
{
    QList<int> figures(aDigits, 0);
    const bool negative = aValue < 0;
    qint64 rest = negative ? -static_cast<qint64>(aValue) : aValue;
    const int numeric = negative ? aDigits - 1 : aDigits;
    for (int i = aDigits - 1; i >= aDigits - numeric; --i) {
        figures[i] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    if (negative && aDigits > 0)
        figures[0] = TSevenSegCell::cMinus;
    return figures;
}

void TSevenSegLED::SetValue(int aValue)
{
    if (aValue == fValue)
        return;
    fValue = aValue;
    const QList<int> figures = FiguresOf(aValue, cDigits);
    for (int i = 0; i < cDigits; ++i)
        fCells[i]->SetFigure(figures[i]);
    LayoutCells();
}

QString TSevenSegLED::DisplayedText() const
{
    QString text;
    for (const TSevenSegCell *cell : fCells) {
        const int figure = cell->Figure();
        if (figure == TSevenSegCell::cMinus)
            text += QLatin1Char('-');
        else if (figure < 0)
            text += QLatin1Char(' ');
        else
            text += QChar(u'0' + figure);
    }
    return text;
}

void TSevenSegLED::LayoutCells()
{
    const double cellPitch = (width() - 10.0) / cDigits;
    for (int i = 0; i < cDigits; ++i)
        fCells[i]->SetBounds(QRectF(cellPitch * i + 5, 2, cellPitch - 1, height() - 4.0));
    fLayoutSize = size();
}

void TSevenSegLED::ApplyStyle()
{
    LayoutCells();
    if (fOnApplyStyleLookup)
        fOnApplyStyleLookup(this);
}

bool TSevenSegLED::event(QEvent *aEvent)
{
    const bool result = QWidget::event(aEvent);
    // The style is applied once the display first appears with its real size (when it is
    // polished, the window has not laid it out yet), and again whenever the style changes.
    if ((aEvent->type() == QEvent::Show && !fStyleApplied) || aEvent->type() == QEvent::StyleChange) {
        fStyleApplied = true;
        ApplyStyle();
    }
    return result;
}

void TSevenSegLED::resizeEvent(QResizeEvent *)
{
    // Scale from the size the cells were last placed for: a hidden display gets no resize
    // events of its own, only one when it is shown again.
    if (fLayoutSize.width() <= 0 || fLayoutSize.height() <= 0) {
        LayoutCells();
        return;
    }
    const double sx = width() / fLayoutSize.width();
    const double sy = height() / fLayoutSize.height();
    for (TSevenSegCell *cell : std::as_const(fCells)) {
        const QRectF b = cell->Bounds();
        cell->SetBounds(QRectF(b.left() * sx, b.top() * sy, b.width() * sx, b.height() * sy));
    }
    fLayoutSize = size();
}

void TSevenSegLED::paintEvent(QPaintEvent *)
{
    // No background or frame of its own: the cells draw on whatever lies beneath.
    if (fOnPaint) {
        QPainter painter(this);
        fOnPaint(this, painter, QRectF(rect()));
    }
}
