/*
 * A speed chooser in which the slider position is an index into kPaces, and the slider is the one
 * place the choice is kept. Every slider change updates the value label, checks the matching pace
 * action and emits PaceChanged. Triggering a pace action only moves the slider, so menu and slider
 * cannot disagree.
 */
#include "ui/chart/CSpeedControl.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <array>

namespace {

// Slider position i, pace action i and kPaces[i] are the same choice. Full speed (0) is last even
// though it is the smallest number.
constexpr std::array<int, 8> kPaces = {1, 2, 5, 10, 20, 50, 100, CSpeedControl::kFullSpeed};

}  // namespace

CSpeedControl::CSpeedControl(QWidget* parent) : QWidget(parent) {
    auto* label = new QLabel(QStringLiteral("速さ(&D)"), this);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("speed"));
    slider_->setRange(0, static_cast<int>(kPaces.size()) - 1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setFocusPolicy(Qt::StrongFocus);
    // Widths are set in multiples of the width of "M", so they scale with the font.
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    slider_->setMinimumWidth(em * 8);
    slider_->setMaximumWidth(em * 16);
    slider_->setToolTip(QStringLiteral("「続行」の速さ"));
    label->setBuddy(slider_);
    value_ = new QLabel(this);
    // As wide as the widest text, so the toolbar does not move while the slider does.
    int widest = 0;
    for (int pace : kPaces) {
        widest = std::max(widest, value_->fontMetrics().horizontalAdvance(PaceText(pace)));
    }
    value_->setMinimumWidth(widest + 4);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    layout->addWidget(slider_);
    layout->addWidget(value_);

    paceActions_ = new QActionGroup(this);
    for (std::size_t i = 0; i < kPaces.size(); ++i) {
        QAction* action = paceActions_->addAction(PaceText(kPaces[i]));
        action->setCheckable(true);
        connect(action, &QAction::triggered, slider_, [this, i] { slider_->setValue(static_cast<int>(i)); });
    }

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        value_->setText(PaceText(Pace()));
        // Relies on the actions having been added in kPaces order.
        paceActions_->actions().at(position)->setChecked(true);
        emit PaceChanged(Pace());
    });
    // The slider starts at 0, so moving it to the maximum runs the handler above. PaceChanged is
    // emitted before anyone outside can be connected.
    slider_->setValue(slider_->maximum());
    value_->setText(PaceText(Pace()));
    paceActions_->actions().back()->setChecked(true);
}

QList<QAction*> CSpeedControl::PaceActions() const {
    return paceActions_->actions();
}

std::span<const int> CSpeedControl::Paces() {
    return kPaces;
}

int CSpeedControl::Pace() const {
    return kPaces[static_cast<std::size_t>(slider_->value())];
}

void CSpeedControl::SetPace(int pace) {
    // Full speed is handled first because the loop below never picks the last entry. Without this,
    // a pace of 0 would land on 1.
    if (pace == kFullSpeed) {
        slider_->setValue(slider_->maximum());
        return;
    }
    int nearest = 0;
    // Picks the nearest pace, keeping the slower one on a tie. For example, 3 gives 2 (distance 1
    // beats 2), 15 gives 10 rather than 20, and 1000 gives 100.
    for (int i = 0; i + 1 < static_cast<int>(kPaces.size()); ++i) {
        if (std::abs(kPaces[static_cast<std::size_t>(i)] - pace) < std::abs(kPaces[static_cast<std::size_t>(nearest)] - pace)) {
            nearest = i;
        }
    }
    slider_->setValue(nearest);
}

QString CSpeedControl::PaceText(int pace) {
    return pace == kFullSpeed ? QStringLiteral("最高速") : QStringLiteral("%1 命令/秒").arg(pace);
}
