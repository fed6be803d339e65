#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// The one route table of the interface and the single page stack it drives. Screens ask
// for a page by route name (or "/" by path) with at most one argument; the navigator
// (AppNavigator.qml) carries out each request on its StackView.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY depthChanged)

public:
    // What a route's page receives as its argument.
    enum class Argument { None, Movie, Serie, VideoLive, VideoSerie };

    struct Route
    {
        QString path;
        QString name; // empty for "/"
        QString page; // the page's QML file, relative to the module
        Argument argument = Argument::None;
    };

    static const QList<Route> &routes();
    static std::optional<Route> find(const QString &nameOrPath);
    // The argument the route's page receives for what the caller passed: the expected record
    // unchanged, a record read from a key-value map, or an empty record of the expected kind.
    static QVariant routeArgument(const Route &route, const QVariant &extra);

    static AppRouter *instance();
    static AppRouter *create(QQmlEngine *, QJSEngine *);

    int depth() const { return int(m_entries.size()); }
    QString currentRoute() const { return m_entries.isEmpty() ? QString() : m_entries.last().name; }

    // The new page goes on top; `onResult` is called with the value it is closed with.
    Q_INVOKABLE void push(const QString &name, const QVariant &extra = {}, const QJSValue &onResult = {});
    // The new page takes the place of the current one.
    Q_INVOKABLE void replace(const QString &name, const QVariant &extra = {});
    // The stack is replaced by the route alone.
    Q_INVOKABLE void go(const QString &name, const QVariant &extra = {});
    // The splash goes on top of the existing stack ("/" only).
    Q_INVOKABLE void pushPath(const QString &path);
    // Closes the top page; its opener's completion receives `result`.
    Q_INVOKABLE void pop(const QVariant &result = {});

    // C++ callers wait for the result with a callback rather than a JS function.
    void push(const QString &name, const QVariant &extra, std::function<void(const QVariant &)> onResult);

    // Forgets every page (tests start each case from an empty stack).
    void reset();

    static inline const QString kErrorRoute = QStringLiteral("error");

Q_SIGNALS:
    void depthChanged();
    // For the navigator: the page at `page` with its `argument`.
    void pushRequested(const QUrl &page, const QVariant &argument);
    void replaceRequested(const QUrl &page, const QVariant &argument);
    void goRequested(const QUrl &page, const QVariant &argument);
    void popRequested();

private:
    struct Entry
    {
        QString name;
        QJSValue onResult;
        std::function<void(const QVariant &)> onResultNative;
    };
    struct Target
    {
        QString name;
        QUrl page;
        QVariant argument;
    };

    AppRouter() = default;
    // The page and argument for a request; an unknown name or path leads to the error page.
    static Target resolve(const QString &nameOrPath, const QVariant &extra);
    bool popsAtOnce(const QString &nameOrPath, const QVariant &extra) const;
    void pushEntry(Entry entry, const Target &target);
    void pushOrReturn(const QString &name, const QVariant &extra, Entry entry);
    // Hands the value a page closed with to whoever opened it.
    static void complete(Entry &entry, const QVariant &result, QJSEngine *engine);

    QList<Entry> m_entries;
    QPointer<QJSEngine> m_engine; // turns results into script values for QML openers
};
