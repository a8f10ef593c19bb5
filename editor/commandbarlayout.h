// The layout of the editor window's command bar. The bar's background, title
// and title strip span its whole width, however wide the window is. The
// commands keep the places the form gives them while they fit; on a narrower
// bar the room between groups of commands shrinks in proportion, so that every
// command stays in view down to the width of the commands themselves.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QVector>

class CommandBarLayout : public QLayout
{
public:
    explicit CommandBarLayout(QWidget *bar);
    ~CommandBarLayout() override;

    // Spans the bar's width, at its present y and height.
    void addStrip(QWidget *strip);
    // Widgets that move together, from their present geometries.
    void addGroup(const QList<QWidget *> &widgets);

    // Items added without a place are strips.
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Placed {
        QLayoutItem *item;
        QRect designed;
        int group;   // -1: a strip
    };
    void add(QWidget *widget, int group);

    QVector<Placed> placed;
    int groups = 0;
};
