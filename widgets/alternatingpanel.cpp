#include "alternatingpanel.h"

#include "sevensegmentdisplay.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>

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

void AlternatingPanel::fitNames()
{
    // Names fill their row; the font follows the row's height.
    QFont font = m_left.name->font();
    font.setPixelSize(qMax(10, m_left.name->height() * 2 / 3));
    for (QLabel *name : {m_left.name, m_right.name})
        if (name->font().pixelSize() != font.pixelSize())
            name->setFont(font);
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

void AlternatingPanel::renderHalf(const Half &half, const AlternatingFaceSide &side)
{
    if (half.name->text() != side.name)
        half.name->setText(side.name);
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
