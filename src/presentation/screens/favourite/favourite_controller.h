#pragma once

#include "presentation/widgets/catalogue/catalogue_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The favourites screen without its pixels: its three pages (0 live channels, 1 movies,
// 2 series), the favourites of the chosen one read a page at a time and again whenever
// the favourites state changes, and the way from a favourite to its player or details.
class FavouriteController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // The favourite channels (page 0).
    Q_PROPERTY(QAbstractListModel *lives READ lives CONSTANT)
    // The favourite movies or series (pages 1 and 2).
    Q_PROPERTY(QAbstractListModel *posters READ posters CONSTANT)

public:
    explicit FavouriteController(QObject *parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    CatalogueListModel *lives() { return &m_lives; }
    CatalogueListModel *posters() { return &m_posters; }

    // The live player on that favourite channel, with every favourite channel as its list.
    Q_INVOKABLE void openLive(int index);
    // The details of that favourite movie or series.
    Q_INVOKABLE void openPoster(int index);

Q_SIGNALS:
    void pageChanged();

private:
    void load();
    QCoro::Task<> pushLive(int index);

    CatalogueListModel m_lives;
    CatalogueListModel m_posters;
    int m_page = 0;
};
