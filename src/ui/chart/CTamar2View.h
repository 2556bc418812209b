#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

#include <string>

class COrder;
class CRoutine;
class CTamar2Doc;

// The chart view: shows one routine of the document as its flowchart, keeps a selection
// (a node's figure, or the gap below a node where a new instruction goes), and turns
// clicks, keys and the right-button drag into selection and scrolling.
class CTamar2View : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kInitialSize = 100;  // scroll size before the first layout

    explicit CTamar2View(CTamar2Doc& document, QWidget* parent = nullptr);

    // Shows the document's routine of that name with its start node's gap selected.
    void ShowRoutine(const std::string& name);
    // Lays the routine out again at the current character size and redraws.
    void Relayout();
    // Makes (place, node) the selection and scrolls it into view; null changes nothing.
    void Select(int place, COrder* node);
    // Forgets the routine (before the document's routines are replaced).
    void Detach();

    void SetCharacterSize(int fs);
    int CharacterSize() const { return fs_; }
    void ToggleJapaneseConditions();

    CRoutine* Routine() const { return routine_; }
    COrder* SelectedNode() const { return selected_; }
    int SelectedPlace() const { return place_; }
    bool IsPanning() const { return panning_; }
    QPoint ScrollPosition() const;

    // Scroll bars of a chart window for a chart of the given size: ranges and page steps.
    static void ApplyScrollExtent(QAbstractScrollArea& area, int width, int height);

    // The point of the chart (logical pixels) under a point of the viewport.
    QPoint ToChart(const QPoint& viewportPoint) const;

signals:
    void SelectionChanged();
    void Relayouted();
    void FilesDropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ClickAt(const QPoint& chartPoint);
    void UpdateScrollRange();
    void ScrollTo(int x, int y);
    void ScrollIntoView();
    bool MoveSelectionByKey(int key);

    CTamar2Doc& document_;
    CRoutine* routine_ = nullptr;
    COrder* selected_ = nullptr;
    int place_ = 0;
    int fs_ = 12;
    int extentWidth_ = kInitialSize;
    int extentHeight_ = kInitialSize;
    bool panning_ = false;
    QPoint panStart_;  // chart point where the right button went down
    bool busy_ = false;
};
