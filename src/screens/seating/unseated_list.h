#pragma once

#include <functional>
#include <QListWidget>

// The guests not seated yet, each item holding its guest number. Its guests are dragged
// onto the plan, and a guest dropped here from the plan is unseated.
class UnseatedList : public QListWidget {
    Q_OBJECT
public:
    explicit UnseatedList(QWidget* parent = nullptr);

    void setUnseat(std::function<void(int guest)> unseat) { unseat_ = std::move(unseat); }

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void(int)> unseat_;
};
