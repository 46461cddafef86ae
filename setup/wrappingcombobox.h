#pragma once
// A drop-down list whose closed box shows the chosen entry whole, on as many lines as the box
// is high: the round types' names are longer than the box is wide.

#include <QComboBox>

class WrappingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit WrappingComboBox(QWidget *parent = nullptr);

    // Where the closed box draws its text, and whether text fits there whole.
    QRect textArea() const;
    bool fitsWhole(const QString &text) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int cTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
};
