/*
 * Builds the two compound value editors, colour and font, and the text and swatch forms they share
 * with the value column. Each editor holds its value in a member and shows it in labels. setValue
 * only refreshes that display and never emits. choose asks seam::prompt() for a new value through
 * the "..." button and emits valueChanged only when the answer is accepted and differs from the
 * held value. So a caller that pushes a value in with setValue gets no echo, and only a choice
 * made by the user reaches valueChanged.
 */
#include "propertybrowser/qtvarianteditors_p.h"

#include "base/prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {
// The row has no top or bottom margin, so it adds no height beyond its widgets. It keeps 4 pixels
// on the left and 4 between widgets.
QHBoxLayout *compactLayout(QWidget *owner)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(4);
    return layout;
}

}

// Red, green, blue and then alpha in parentheses: opaque red reads "[255, 0, 0] (255)".
QString colorValueText(const QColor &color)
{
    return QStringLiteral("[%1, %2, %3] (%4)")
        .arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// A 16 by 16 square of the colour. An invalid colour, such as a default QColor, fills transparent
// instead.
QPixmap colorSwatch(const QColor &color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    return swatch;
}

QString fontValueText(const QFont &font)
{
    // Family and point size: a 12-point font of family Sans reads "[Sans, 12]". A font sized in
    // pixels has pointSize -1 and reads "[Sans, -1]".
    return QStringLiteral("[%1, %2]").arg(font.family(), QString::number(font.pointSize()));
}

QtColorEditWidget::QtColorEditWidget(QWidget *parent)
    : QWidget(parent)
    , m_swatch(new QLabel(this))
    , m_text(new QLabel(this))
    , m_button(new QToolButton(this))
{
    QHBoxLayout *layout = compactLayout(this);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_swatch);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &QtColorEditWidget::choose);
    setFocusProxy(m_button);
    // Starts from an invalid colour, which shows as a transparent swatch until a caller sets the
    // real value.
    setValue(QColor());
}

void QtColorEditWidget::setValue(const QColor &color)
{
    m_color = color;
    m_swatch->setPixmap(colorSwatch(color));
    m_text->setText(colorValueText(color));
}

void QtColorEditWidget::choose()
{
    const QColor chosen = seam::prompt().color(m_color, this, tr("Select Color"));
    // An invalid result or the colour already held ends here without a signal, so picking the
    // current colour again writes nothing.
    if (!chosen.isValid() || chosen == m_color)
        return;
    setValue(chosen);
    emit valueChanged(chosen);
}

QtFontEditWidget::QtFontEditWidget(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
    , m_button(new QToolButton(this))
{
    QHBoxLayout *layout = compactLayout(this);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &QtFontEditWidget::choose);
    setFocusProxy(m_button);
    setValue(QFont());
}

void QtFontEditWidget::setValue(const QFont &font)
{
    m_font = font;
    m_text->setText(fontValueText(font));
}

void QtFontEditWidget::choose()
{
    bool ok = false;
    const QFont chosen = seam::prompt().font(&ok, m_font, this, tr("Select Font"));
    // ok stays false unless the prompt reports acceptance. A refused chooser and a choice of the
    // same font both leave without a signal.
    if (!ok || chosen == m_font)
        return;
    setValue(chosen);
    emit valueChanged(chosen);
}
