// Value editors of the variant editor factory that need more than one Qt
// widget: a colour and a font, each shown as a sample with a "..." button
// that opens the chooser through the prompt seam.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class QPixmap;
class QToolButton;

// How a colour and a font read in the value column and in their editors.
QString colorValueText(const QColor &color);
QPixmap colorSwatch(const QColor &color);
QString fontValueText(const QFont &font);

class QtColorEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtColorEditWidget(QWidget *parent = nullptr);

    QColor value() const { return m_color; }
    void setValue(const QColor &color);

signals:
    void valueChanged(const QColor &color);

private:
    void choose();

    QColor m_color;
    QLabel *m_swatch;
    QLabel *m_text;
    QToolButton *m_button;
};

class QtFontEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtFontEditWidget(QWidget *parent = nullptr);

    QFont value() const { return m_font; }
    void setValue(const QFont &font);

signals:
    void valueChanged(const QFont &font);

private:
    void choose();

    QFont m_font;
    QLabel *m_text;
    QToolButton *m_button;
};
