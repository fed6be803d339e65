#pragma once

#include "key.h"
#include "type.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows of keys of each layout, top to bottom.
class VirtualKeyboardRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QList<QList<VirtualKeyboardKey>> of(VirtualKeyboardType::Value type);
    // The same rows for the keyboard's view: a list of lists of keys.
    Q_INVOKABLE static QVariantList rows(VirtualKeyboardType::Value type);
};
