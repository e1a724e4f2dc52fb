#pragma once

#include "program/program_layout.h"

#include <functional>
#include <QWidget>
#include <vector>

// The editor's page picture "pic_page": the page at its real size on this screen, its
// margin in red and its recorded lines. Each heading owns the band from its top to the
// next heading's; pointing at a band names it, a left click asks to edit it and a right
// click to change the layout.
class ProgramPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProgramPageWidget(QWidget* parent = nullptr);

    void setPage(const ProgramPageGeometry& geometry, const std::vector<ProgramLine>& lines,
                 const FontSpec& face, std::vector<int> bands, QStringList bandNames);
    // Artwork painted under the lines (the cover on invitation stock), at a page point.
    void setArtwork(std::function<void(Canvas&, QPoint)> draw, QPoint at) {
        artwork_ = std::move(draw);
        artworkAt_ = at;
        update();
    }
    // The band (0 the title, h heading h) at a point of the widget; -1 for none.
    int bandAt(QPoint at) const;
    double dpi() const { return dpi_; }

signals:
    void bandClicked(int band, bool layout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ProgramPageGeometry geometry_;
    std::vector<ProgramLine> lines_;
    FontSpec face_;
    std::vector<int> bands_;
    QStringList bandNames_;
    double dpi_ = 96.0;
    std::function<void(Canvas&, QPoint)> artwork_;
    QPoint artworkAt_;
};
