#include "sevensegmentdisplay.h"

#include "sevensegmentcell.h"

#include <QEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QResizeEvent>

SevenSegmentDisplay::SevenSegmentDisplay(QWidget *parent) : QWidget(parent)
{
    for (int i = 0; i < cDigits; ++i)
        m_cells.append(new SevenSegmentCell(this));
    // The cells carry the display's name so they can be told apart from another display's.
    auto nameCells = [this](const QString &name) {
        const QString pattern = name.isEmpty() ? QStringLiteral("cell%1") : name + QStringLiteral("Cell%1");
        for (qsizetype i = 0; i < m_cells.size(); ++i)
            m_cells.at(i)->setObjectName(pattern.arg(i));
    };
    connect(this, &QObject::objectNameChanged, this, nameCells);
    nameCells(QString());
}

QList<int> SevenSegmentDisplay::figuresOf(int value, int digits)
{
    QList<int> figures(digits, 0);
    const bool negative = value < 0;
    qint64 rest = negative ? -static_cast<qint64>(value) : value;
    const int numeric = negative ? digits - 1 : digits;
    for (int i = digits - 1; i >= digits - numeric; --i) {
        figures[i] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    if (negative && digits > 0)
        figures[0] = SevenSegmentCell::cMinus;
    return figures;
}

void SevenSegmentDisplay::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    const QList<int> figures = figuresOf(value, cDigits);
    for (int i = 0; i < cDigits; ++i)
        m_cells[i]->setFigure(figures[i]);
    layoutCells();
}

QString SevenSegmentDisplay::displayedText() const
{
    QString text;
    for (const SevenSegmentCell *cell : m_cells) {
        const int figure = cell->figure();
        if (figure == SevenSegmentCell::cMinus)
            text += QLatin1Char('-');
        else if (figure < 0)
            text += QLatin1Char(' ');
        else
            text += QChar(u'0' + figure);
    }
    return text;
}

void SevenSegmentDisplay::refresh()
{
    for (SevenSegmentCell *cell : std::as_const(m_cells))
        cell->refresh();
}

void SevenSegmentDisplay::layoutCells()
{
    const double cellPitch = (width() - 10.0) / cDigits;
    for (int i = 0; i < cDigits; ++i)
        m_cells[i]->setBounds(QRectF(cellPitch * i + 5, 2, cellPitch - 1, height() - 4.0));
    m_layoutSize = size();
}

void SevenSegmentDisplay::applyStyle()
{
    layoutCells();
    emit styleApplied();
}

bool SevenSegmentDisplay::event(QEvent *e)
{
    const bool result = QWidget::event(e);
    // The style is applied once the display first appears with its real size (when it is
    // polished, the window has not laid it out yet), and again whenever the style changes.
    if ((e->type() == QEvent::Show && !m_styleApplied) || e->type() == QEvent::StyleChange) {
        m_styleApplied = true;
        applyStyle();
    }
    return result;
}

void SevenSegmentDisplay::resizeEvent(QResizeEvent *)
{
    // Scale from the size the cells were last placed for: a hidden display gets no resize
    // events of its own, only one when it is shown again.
    if (m_layoutSize.width() <= 0 || m_layoutSize.height() <= 0) {
        layoutCells();
        return;
    }
    const double sx = width() / m_layoutSize.width();
    const double sy = height() / m_layoutSize.height();
    for (SevenSegmentCell *cell : std::as_const(m_cells)) {
        const QRectF b = cell->bounds();
        cell->setBounds(QRectF(b.left() * sx, b.top() * sy, b.width() * sx, b.height() * sy));
    }
    m_layoutSize = size();
}

void SevenSegmentDisplay::paintEvent(QPaintEvent *)
{
    // No background or frame of its own: the cells draw on the display's background colour
    // and whatever lies beneath shows between them. The cells paint after this and take on
    // whatever a receiver of aboutToPaint changed.
    if (isSignalConnected(QMetaMethod::fromSignal(&SevenSegmentDisplay::aboutToPaint))) {
        QPainter painter(this);
        emit aboutToPaint(painter, QRectF(rect()));
    }
    refresh();
}
