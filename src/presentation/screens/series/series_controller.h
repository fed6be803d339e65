#pragma once

#include "presentation/widgets/catalogue/poster_grid_controller.h"

// The series screen's rules: the fixed rows "all", "recent_view" and "favourite" over the
// series categories; a poster opens "series-details".
class SeriesController : public PosterGridController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SeriesController(QObject *parent = nullptr);

protected:
    CatalogueQuery entryQuery(CategoryRows::Kind kind) const override;
    CatalogueQuery categoryQuery(const QString &categoryId) const override;
    CatalogueQuery nameQuery(const QString &text) const override;
};
