#include "alternatingpanel.h"

#include "sevensegmentdisplay.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

const QColor cBlack(0x00, 0x00, 0x00);
const QColor cNameShooting(0xFF, 0xF8, 0xDC);
const QColor cNameWaiting(0x80, 0x80, 0x80);

} // namespace

AlternatingPanel::AlternatingPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("alternatingPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 16, 8);
    m_left = createHalf(QStringLiteral("left"));
    m_right = createHalf(QStringLiteral("right"));
    grid->addWidget(m_left.name, 0, 0);
    grid->addWidget(m_right.name, 0, 1);
    grid->addWidget(m_left.display, 1, 0);
    grid->addWidget(m_right.display, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    setVisible(false);
}

AlternatingPanel::Half AlternatingPanel::createHalf(const QString &side)
{
    Half half;
    half.name = new QLabel(this);
    half.name->setObjectName(side + QStringLiteral("NameLabel"));
    half.name->setAlignment(Qt::AlignCenter);
    half.name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    half.name->installEventFilter(this);
    QFont font = half.name->font();
    font.setBold(true);
    half.name->setFont(font);
    half.display = new SevenSegmentDisplay(this);
    half.display->setObjectName(side + QStringLiteral("TimeDisplay"));
    half.display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return half;
}

void AlternatingPanel::resizeEvent(QResizeEvent *event)
{
    // A wide gap between the halves: the two clocks must never read as one number.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->setHorizontalSpacing(width() / 6);
    QWidget::resizeEvent(event);
    fitNames();
}

bool AlternatingPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The layout sizes the name rows after the panel's own resize: fit them when they change.
    if (event->type() == QEvent::Resize) {
        if (watched == m_left.name)
            fitName(m_left);
        else if (watched == m_right.name)
            fitName(m_right);
    }
    return QWidget::eventFilter(watched, event);
}

void AlternatingPanel::fitNames()
{
    fitName(m_left);
    fitName(m_right);
}

void AlternatingPanel::fitName(Half &half)
{
    // A name is as large as its row allows (two thirds of its height) and shrinks to fit its
    // half, down to the smallest readable size; beyond that its end is cut with an ellipsis.
    // Centred and clipped, a long name would lose its start: the family name.
    QLabel *label = half.name;
    if (half.fittedFor == label->size() && half.fittedName == half.fullName)
        return;
    half.fittedFor = label->size();
    half.fittedName = half.fullName;
    const int largest = qMax(10, label->height() * 2 / 3);
    const int smallest = qMin(largest, cSmallestNamePixels);
    const int room = label->contentsRect().width();
    QFont font = label->font();
    font.setPixelSize(largest);
    QString shown = half.fullName;
    auto widthAt = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetricsF(font).horizontalAdvance(shown);
    };
    int pixels = largest;
    if (room > 0 && widthAt(pixels) > room) {
        // The width grows about in proportion to the size: one estimate, then small steps.
        pixels = std::max(smallest, static_cast<int>(largest * room / widthAt(largest)));
        while (pixels > smallest && widthAt(pixels) > room)
            --pixels;
        if (widthAt(pixels) > room)
            shown = QFontMetrics(font).elidedText(shown, Qt::ElideRight, room);
    }
    font.setPixelSize(pixels);
    if (label->font() != font)
        label->setFont(font);
    if (label->text() != shown)
        label->setText(shown);
    label->setAccessibleName(half.fullName);
}

void AlternatingPanel::render(const ClockFace &face)
{
    const bool alternating = face.mode == FaceMode::Alternating;
    if (isHidden() == alternating)
        setVisible(alternating);
    if (!alternating)
        return;
    renderHalf(m_left, face.left);
    renderHalf(m_right, face.right);
    fitNames();
}

void AlternatingPanel::renderHalf(Half &half, const AlternatingFaceSide &side)
{
    half.fullName = side.name;
    QPalette palette = half.name->palette();
    palette.setColor(QPalette::WindowText, side.shooting ? cNameShooting : cNameWaiting);
    half.name->setPalette(palette);
    half.display->setValue(side.time);
    SevenSegmentTemplate &look = half.display->segmentTemplate();
    look.fillActive = QColor::fromRgba(side.colour);
    look.fill = cBlack;
    look.strokeKind = StrokeKind::None;
    half.display->update();
}
