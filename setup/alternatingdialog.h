#pragma once
// The settings of alternate shooting for finals, opened from the setup dialog: the mode, the
// two sides' names, individual or team timing, the times, the arrows and the starting side.

#include "alternatingsettings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class AlternatingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlternatingDialog(const AlternatingSettings &settings, QWidget *parent = nullptr);

    // What the controls hold now.
    AlternatingSettings settings() const;

private:
    void showTimingControls();

    QComboBox *m_modeComboBox = nullptr;
    QLineEdit *m_leftNameEdit = nullptr;
    QLineEdit *m_rightNameEdit = nullptr;
    QComboBox *m_timingComboBox = nullptr;
    QLabel *m_timePerArrowLabel = nullptr;
    QSpinBox *m_timePerArrowSpinBox = nullptr;
    QLabel *m_timePerEndLabel = nullptr;
    QSpinBox *m_timePerEndSpinBox = nullptr;
    QSpinBox *m_arrowsPerSideSpinBox = nullptr;
    QLabel *m_arrowsPerTurnLabel = nullptr;
    QSpinBox *m_arrowsPerTurnSpinBox = nullptr;
    QSpinBox *m_walkUpTimeSpinBox = nullptr;
    QComboBox *m_startingSideComboBox = nullptr;
};
