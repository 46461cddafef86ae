#include "alternatingdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox *secondsBox(const QString &name, int minimum, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, 3600);
    box->setSuffix(QStringLiteral(" s"));
    box->setValue(value);
    return box;
}

QSpinBox *countBox(const QString &name, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 99);
    box->setValue(value);
    return box;
}

QLineEdit *nameEdit(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(40);
    return edit;
}

} // namespace

AlternatingDialog::AlternatingDialog(const AlternatingSettings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("alternatingDialog"));
    setWindowTitle(tr("Alternating shooting (finals)"));
    setModal(true);

    auto *form = new QFormLayout(this);
    m_modeComboBox = new QComboBox(this);
    m_modeComboBox->setObjectName(QStringLiteral("modeComboBox"));
    m_modeComboBox->addItems({tr("Normal"), tr("Alternating")});
    m_modeComboBox->setCurrentIndex(settings.enabled ? 1 : 0);
    form->addRow(tr("Mode"), m_modeComboBox);

    m_leftNameEdit = nameEdit(QStringLiteral("leftNameEdit"), settings.leftName, this);
    form->addRow(tr("Left archer or team"), m_leftNameEdit);
    m_rightNameEdit = nameEdit(QStringLiteral("rightNameEdit"), settings.rightName, this);
    form->addRow(tr("Right archer or team"), m_rightNameEdit);

    m_timingComboBox = new QComboBox(this);
    m_timingComboBox->setObjectName(QStringLiteral("timingComboBox"));
    m_timingComboBox->addItems({tr("Individual: time per arrow"), tr("Team: time per end")});
    m_timingComboBox->setCurrentIndex(settings.timing == AlternatingSettings::Timing::Team ? 1 : 0);
    form->addRow(tr("Timing"), m_timingComboBox);

    m_timePerArrowLabel = new QLabel(tr("Time per arrow"), this);
    m_timePerArrowSpinBox = secondsBox(QStringLiteral("timePerArrowSpinBox"), 1, settings.timePerArrow, this);
    form->addRow(m_timePerArrowLabel, m_timePerArrowSpinBox);
    m_timePerEndLabel = new QLabel(tr("Time per end"), this);
    m_timePerEndSpinBox = secondsBox(QStringLiteral("timePerEndSpinBox"), 1, settings.timePerEnd, this);
    form->addRow(m_timePerEndLabel, m_timePerEndSpinBox);
    m_arrowsPerSideSpinBox = countBox(QStringLiteral("arrowsPerSideSpinBox"), settings.arrowsPerSide, this);
    form->addRow(tr("Arrows per side and end"), m_arrowsPerSideSpinBox);
    m_arrowsPerTurnLabel = new QLabel(tr("Arrows per turn"), this);
    m_arrowsPerTurnSpinBox = countBox(QStringLiteral("arrowsPerTurnSpinBox"), settings.arrowsPerTurn, this);
    form->addRow(m_arrowsPerTurnLabel, m_arrowsPerTurnSpinBox);
    m_walkUpTimeSpinBox = secondsBox(QStringLiteral("walkUpTimeSpinBox"), 0, settings.walkUpTime, this);
    form->addRow(tr("Walk-up time"), m_walkUpTimeSpinBox);

    m_startingSideComboBox = new QComboBox(this);
    m_startingSideComboBox->setObjectName(QStringLiteral("startingSideComboBox"));
    m_startingSideComboBox->addItems({tr("Left"), tr("Right")});
    m_startingSideComboBox->setCurrentIndex(settings.startingSide == AlternatingSettings::Side::Right ? 1 : 0);
    form->addRow(tr("Starting side"), m_startingSideComboBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("alternatingOkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("alternatingCancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    connect(m_timingComboBox, &QComboBox::currentIndexChanged, this, [this] { showTimingControls(); });
    showTimingControls();
}

void AlternatingDialog::showTimingControls()
{
    // Only the time the chosen timing uses can be typed; the other keeps its value for later.
    const bool team = m_timingComboBox->currentIndex() == 1;
    m_timePerArrowLabel->setEnabled(!team);
    m_timePerArrowSpinBox->setEnabled(!team);
    m_timePerEndLabel->setEnabled(team);
    m_timePerEndSpinBox->setEnabled(team);
    m_arrowsPerTurnLabel->setEnabled(team);
    m_arrowsPerTurnSpinBox->setEnabled(team);
}

AlternatingSettings AlternatingDialog::settings() const
{
    AlternatingSettings result;
    result.enabled = m_modeComboBox->currentIndex() == 1;
    result.leftName = m_leftNameEdit->text();
    result.rightName = m_rightNameEdit->text();
    result.timing = m_timingComboBox->currentIndex() == 1 ? AlternatingSettings::Timing::Team
                                                          : AlternatingSettings::Timing::Individual;
    result.timePerArrow = m_timePerArrowSpinBox->value();
    result.timePerEnd = m_timePerEndSpinBox->value();
    result.arrowsPerSide = m_arrowsPerSideSpinBox->value();
    result.arrowsPerTurn = m_arrowsPerTurnSpinBox->value();
    result.walkUpTime = m_walkUpTimeSpinBox->value();
    result.startingSide = m_startingSideComboBox->currentIndex() == 1 ? AlternatingSettings::Side::Right
                                                                      : AlternatingSettings::Side::Left;
    return result;
}
