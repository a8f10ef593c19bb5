// The file-path property type (type id 1024): a text value checked against a
// pattern, edited in a line edit with a "..." button that opens a file chooser.
// Picture paths of the theme pages use it. The variant manager and factory
// know the type, so the property panel reaches it like any other type.
#pragma once

#include "propertybrowser/qteditorfactoryprivate.h"
#include "propertybrowser/qtpropertybrowser.h"

#include <QLineEdit>
#include <QMap>
#include <QRegExp>

class QPushButton;
class QWidgetAction;

class QtPathPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    static constexpr int pathTypeId = 1024;

    explicit QtPathPropertyManager(QObject *parent = nullptr);
    ~QtPathPropertyManager() override;

    QString value(const QtProperty *property) const;
    QRegExp regExp(const QtProperty *property) const;

public slots:
    void setValue(QtProperty *property, const QString &val);
    void setRegExp(QtProperty *property, const QRegExp &regExp);

signals:
    void valueChanged(QtProperty *property, const QString &val);
    void regExpChanged(QtProperty *property, const QRegExp &regExp);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    struct Data {
        QString value;
        QRegExp regExp = QRegExp(QStringLiteral("*"), Qt::CaseSensitive, QRegExp::Wildcard);
    };
    QMap<const QtProperty *, Data> m_values;
};

class QtPathEditWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit QtPathEditWidget(QWidget *parent = nullptr);
    ~QtPathEditWidget() override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotButtonClicked();

private:
    class Busy;

    QPushButton *button;
    QWidgetAction *buttonAction;
    // Handlers of this editor still running, and whether it was asked to go
    // meanwhile (see event()).
    int busy = 0;
    bool deleteWhenIdle = false;
};

class QtPathEditFactoryPrivate;

class QtPathEditFactory : public QtAbstractEditorFactory<QtPathPropertyManager>
{
    Q_OBJECT
public:
    explicit QtPathEditFactory(QObject *parent = nullptr);
    ~QtPathEditFactory() override;

protected:
    void connectPropertyManager(QtPathPropertyManager *manager) override;
    QWidget *createEditor(QtPathPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtPathPropertyManager *manager) override;
    using QtAbstractEditorFactory<QtPathPropertyManager>::createEditor;

private slots:
    void slotPropertyChanged(QtProperty *property, const QString &value);
    void slotRegExpChanged(QtProperty *property, const QRegExp &regExp);
    void slotSetValue(const QString &value);
    void slotEditorDestroyed(QObject *object);
    void slotPropertyDestroyed(QtProperty *property);

private:
    QtPathEditFactoryPrivate *d_ptr;
};
