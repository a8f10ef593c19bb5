// Bookkeeping shared by the editor factories: which editors are open for which
// property, so that a value change reaches every open editor and an edit finds
// its way back to the property. Part of our property-browser layer.
#pragma once

#include "propertybrowser/qtpropertybrowser.h"

#include <QList>
#include <QMap>

template <class Editor>
class EditorFactoryPrivate
{
public:
    using EditorList = QList<Editor *>;
    using PropertyToEditorListMap = QMap<QtProperty *, EditorList>;
    using EditorToPropertyMap = QMap<Editor *, QtProperty *>;

    Editor *createEditor(QtProperty *property, QWidget *parent)
    {
        auto *editor = new Editor(parent);
        initializeEditor(property, editor);
        return editor;
    }

    void initializeEditor(QtProperty *property, Editor *editor)
    {
        m_createdEditors[property].append(editor);
        m_editorToProperty.insert(editor, property);
    }

    // Called from the editor's destroyed(): only the address is used.
    void slotEditorDestroyed(QObject *object)
    {
        for (auto it = m_editorToProperty.begin(); it != m_editorToProperty.end(); ++it) {
            if (static_cast<QObject *>(it.key()) != object)
                continue;
            Editor *editor = it.key();
            QtProperty *property = it.value();
            auto listIt = m_createdEditors.find(property);
            if (listIt != m_createdEditors.end()) {
                listIt->removeAll(editor);
                if (listIt->isEmpty())
                    m_createdEditors.erase(listIt);
            }
            m_editorToProperty.erase(it);
            return;
        }
    }

    // The property went while some of its editors live on (they are deleted
    // from the event loop): they must no longer reach it.
    void forgetProperty(QtProperty *property)
    {
        const EditorList editors = m_createdEditors.take(property);
        for (Editor *editor : editors)
            m_editorToProperty.remove(editor);
    }

    PropertyToEditorListMap m_createdEditors;
    EditorToPropertyMap m_editorToProperty;
};
