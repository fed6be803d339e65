#pragma once

#include "repository/models/category.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The categories of one kind with one of their marks, for the parental control screen
// (`parental_control`, the lock) and the hidden categories screen (`is_hide`). Every
// category is listed, marked or not; while a search text is set only those whose name
// contains it, case aside. A row's number is its place in the shown list. Pressing a row
// flips its mark through the category state, which lists the change back.
class CategoryMarks : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "parental" or "hide".
    Q_PROPERTY(QString mark READ mark WRITE setMark NOTIFY markChanged)
    // 0 live, 1 movies, 2 series.
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, NumberRole, MarkedRole };

    explicit CategoryMarks(QObject *parent = nullptr);

    QString mark() const { return m_mark; }
    void setMark(const QString &mark);
    int kind() const { return m_kind; }
    void setKind(int kind);
    QString query() const { return m_query; }
    // Kept in lower case.
    void setQuery(const QString &query);

    // Flips the mark of the row's category.
    Q_INVOKABLE void toggle(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void markChanged();
    void kindChanged();
    void queryChanged();
    void countChanged();

private:
    bool isMarked(const CategoryModel &category) const;
    QList<CategoryModel> categoriesOfKind() const;
    // Lists the category state again: in place when the same categories are shown, so that
    // a flipped mark keeps the row and its focus.
    void refresh();

    QString m_mark = QStringLiteral("parental");
    int m_kind = 0;
    QString m_query;
    QList<CategoryModel> m_shown;
};
