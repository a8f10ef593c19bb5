#include "propertybrowser/qtpathproperty.h"

#include "base/prompt.h"
#include "theme/themepaths.h"

#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>
#include <QWidgetAction>

// ---- QtPathPropertyManager ----

QtPathPropertyManager::QtPathPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{
}

QtPathPropertyManager::~QtPathPropertyManager()
{
    clear();
}

QString QtPathPropertyManager::value(const QtProperty *property) const
{
    return m_values.value(property).value;
}

QRegExp QtPathPropertyManager::regExp(const QtProperty *property) const
{
    const auto it = m_values.constFind(property);
    return it == m_values.cend() ? QRegExp() : it->regExp;
}

QString QtPathPropertyManager::valueText(const QtProperty *property) const
{
    return value(property);
}

void QtPathPropertyManager::initializeProperty(QtProperty *property)
{
    m_values.insert(property, Data());
}

void QtPathPropertyManager::uninitializeProperty(QtProperty *property)
{
    m_values.remove(property);
}

void QtPathPropertyManager::setValue(QtProperty *property, const QString &val)
{
    const auto it = m_values.find(property);
    if (it == m_values.end() || it->value == val)
        return;
    if (it->regExp.isValid() && !it->regExp.exactMatch(val))
        return;
    it->value = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtPathPropertyManager::setRegExp(QtProperty *property, const QRegExp &regExp)
{
    const auto it = m_values.find(property);
    if (it == m_values.end() || it->regExp == regExp)
        return;
    it->regExp = regExp;
    emit regExpChanged(property, regExp);
}

// ---- QtPathEditWidget ----

// Marks the editor busy while one of its handlers runs.
class QtPathEditWidget::Busy
{
public:
    explicit Busy(QtPathEditWidget *editor)
        : editor(editor)
    {
        ++editor->busy;
    }
    ~Busy()
    {
        if (editor && --editor->busy == 0 && editor->deleteWhenIdle) {
            editor->deleteWhenIdle = false;
            editor->deleteLater();
        }
    }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    QPointer<QtPathEditWidget> editor;   // its parent may still delete it outright
};

QtPathEditWidget::QtPathEditWidget(QWidget *parent)
    : QLineEdit(parent)
    , button(new QPushButton(QStringLiteral("..."), this))
    , buttonAction(new QWidgetAction(this))
{
    button->setCursor(Qt::ArrowCursor);
    buttonAction->setDefaultWidget(button);
    addAction(buttonAction, QLineEdit::TrailingPosition);
    connect(button, &QPushButton::clicked, this, &QtPathEditWidget::slotButtonClicked);
}

QtPathEditWidget::~QtPathEditWidget()
{
    // The line edit still lays out its trailing action while it goes; take
    // the action away first so it never reaches a button that is gone.
    removeAction(buttonAction);
    delete buttonAction;   // takes its default widget, the button, with it
}

bool QtPathEditWidget::event(QEvent *event)
{
    // Every keystroke is written back at once, and a write-back may show a
    // box (a refused kind, a video about to be converted) and rebuild the
    // page. The box takes the focus, so the view closes this editor, and the
    // box's own event loop would delete it while this editor's key press or
    // its button's click is still running. It goes once they have returned.
    if (event->type() == QEvent::DeferredDelete) {
        if (busy == 0)
            return QLineEdit::event(event);   // deletes this
        deleteWhenIdle = true;
        return true;
    }
    const Busy running(this);
    return QLineEdit::event(event);
}

void QtPathEditWidget::resizeEvent(QResizeEvent *event)
{
    button->move(width() - 30, 0);
    button->resize(30, height());
    QLineEdit::resizeEvent(event);
}

void QtPathEditWidget::slotButtonClicked()
{
    const Busy running(this);
    // The chooser starts in the current theme's folder.
    const QString fileName = seam::prompt().openFileName(this, tr("Open File"), currentThemeDir, tr("All (*.*)"));
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    setText(fileName);
    emit textEdited(fileName);
}

// ---- QtPathEditFactory ----

class QtPathEditFactoryPrivate : public EditorFactoryPrivate<QtPathEditWidget>
{
public:
    QtPathEditFactory *q_ptr = nullptr;
};

QtPathEditFactory::QtPathEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtPathPropertyManager>(parent)
    , d_ptr(new QtPathEditFactoryPrivate)
{
    d_ptr->q_ptr = this;
}

QtPathEditFactory::~QtPathEditFactory()
{
    const QList<QtPathEditWidget *> editors = d_ptr->m_editorToProperty.keys();
    for (QtPathEditWidget *editor : editors) {
        disconnect(editor, nullptr, this, nullptr);
        delete editor;
    }
    delete d_ptr;
}

void QtPathEditFactory::connectPropertyManager(QtPathPropertyManager *manager)
{
    connect(manager, &QtPathPropertyManager::valueChanged, this, &QtPathEditFactory::slotPropertyChanged);
    connect(manager, &QtPathPropertyManager::regExpChanged, this, &QtPathEditFactory::slotRegExpChanged);
    // Not only the value: an editor whose item goes must stop writing to it.
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtPathEditFactory::slotPropertyDestroyed);
}

void QtPathEditFactory::disconnectPropertyManager(QtPathPropertyManager *manager)
{
    disconnect(manager, &QtPathPropertyManager::valueChanged, this, &QtPathEditFactory::slotPropertyChanged);
    disconnect(manager, &QtPathPropertyManager::regExpChanged, this, &QtPathEditFactory::slotRegExpChanged);
    disconnect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
               &QtPathEditFactory::slotPropertyDestroyed);
}

QWidget *QtPathEditFactory::createEditor(QtPathPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    QtPathEditWidget *editor = d_ptr->createEditor(property, parent);
    const QRegExp regExp = manager->regExp(property);
    if (regExp.isValid())
        editor->setValidator(new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));
    connect(editor, &QLineEdit::textEdited, this, &QtPathEditFactory::slotSetValue);
    connect(editor, &QObject::destroyed, this, &QtPathEditFactory::slotEditorDestroyed);
    return editor;
}

void QtPathEditFactory::slotPropertyChanged(QtProperty *property, const QString &value)
{
    const QList<QtPathEditWidget *> editors = d_ptr->m_createdEditors.value(property);
    for (QtPathEditWidget *editor : editors) {
        if (editor->text() != value)
            editor->setText(value);
    }
}

void QtPathEditFactory::slotRegExpChanged(QtProperty *property, const QRegExp &regExp)
{
    const QList<QtPathEditWidget *> editors = d_ptr->m_createdEditors.value(property);
    for (QtPathEditWidget *editor : editors) {
        const bool blocked = editor->blockSignals(true);
        const QValidator *old = editor->validator();
        editor->setValidator(regExp.isValid() ? new QRegExpValidator(regExp, editor) : nullptr);
        delete old;
        editor->blockSignals(blocked);
    }
}

void QtPathEditFactory::slotSetValue(const QString &value)
{
    QObject *object = sender();
    for (auto it = d_ptr->m_editorToProperty.cbegin(); it != d_ptr->m_editorToProperty.cend(); ++it) {
        if (static_cast<QObject *>(it.key()) != object)
            continue;
        QtProperty *property = it.value();
        if (QtPathPropertyManager *manager = propertyManager(property))
            manager->setValue(property, value);
        return;
    }
}

void QtPathEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}

void QtPathEditFactory::slotPropertyDestroyed(QtProperty *property)
{
    d_ptr->forgetProperty(property);
}
