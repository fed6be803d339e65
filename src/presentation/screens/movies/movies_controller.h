#pragma once

#include "presentation/widgets/catalogue/poster_grid_controller.h"

// The movies screen's rules: the fixed rows "all", "recent_view", "Recently Added" (the 50
// latest) and "favourite" over the movie categories; a poster opens "movies-details".
class MoviesController : public PosterGridController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MoviesController(QObject *parent = nullptr);

protected:
    CatalogueQuery entryQuery(CategoryRows::Kind kind) const override;
    CatalogueQuery categoryQuery(const QString &categoryId) const override;
    CatalogueQuery nameQuery(const QString &text) const override;
};
