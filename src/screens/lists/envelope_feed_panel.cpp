/*
 * Lets the user choose how envelopes go into the printer. Two radio groups, feed position and feed
 * side, write the checked button's id straight into the shared Config, and each change calls
 * redraw. redraw copies those two settings into the envelope state, then hands that state to both
 * the picture and the advice label. open() takes the envelope and shows the panel; OK hides it and
 * emits closed() so the owner can take focus back.
 */
#include "screens/lists/envelope_feed_panel.h"

#include "screens/common/button_widget.h"
#include "shell/config.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

EnvelopeFeedPanel::EnvelopeFeedPanel(Config& config, std::function<void()> printerOptions,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Printer Feed Setup"), parent), config_(config),
      printerOptions_(std::move(printerOptions)) {
    setObjectName(QStringLiteral("p3d_envfeed"));
    setAccessibleName(QStringLiteral("Printer Feed Setup"));
    auto* h = new QHBoxLayout(this);
    auto* v = new QVBoxLayout;
    // Each group's button ids are 0 and 1, the same as the array index, and that id is the value
    // stored in Config.
    auto* positions = new QButtonGroup(this);
    auto* sides = new QButtonGroup(this);
    const char* const positionCaptions[2] = {"Against The Edge", "Centered"};
    const char* const sideCaptions[2] = {"Front", "Rear"};
    for (int i = 0; i < 2; ++i) {
        position_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(positionCaptions[i]), this);
        position_[std::size_t(i)]->setObjectName(QStringLiteral("opt_feedposition_%1").arg(i));
        positions->addButton(position_[std::size_t(i)], i);
        v->addWidget(position_[std::size_t(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        side_[std::size_t(i)] = new QRadioButton(QString::fromLatin1(sideCaptions[i]), this);
        side_[std::size_t(i)]->setObjectName(QStringLiteral("opt_feedside_%1").arg(i));
        sides->addButton(side_[std::size_t(i)], i);
        v->addWidget(side_[std::size_t(i)]);
    }
    advice_ = new QLabel(this);
    advice_->setWordWrap(true);
    advice_->setObjectName(QStringLiteral("lbl_envfeed"));
    v->addWidget(advice_);
    auto* options =
        makeButton(QStringLiteral("cmd_envfeed_options"), QStringLiteral("Printer Options"), this);
    auto* ok = makeButton(QStringLiteral("cmd_envfeed_ok"), QStringLiteral("OK"), this);
    v->addWidget(options);
    v->addWidget(ok);
    v->addStretch(1);
    h->addLayout(v);
    picture_ = new EnvelopeFeedPicture(this);
    h->addWidget(picture_, 1);

    // idToggled fires for the button losing its check as well as the one gaining it; only the
    // gaining one acts, so Config is written once per change.
    connect(positions, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            config_.FeedPosition = qint16(id);
            redraw();
        }
    });
    connect(sides, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            config_.FeedSide = qint16(id);
            redraw();
        }
    });
    // Redraws even when no callback was given, so the picture and advice follow whatever Config
    // holds afterwards.
    connect(options, &QPushButton::clicked, this, [this] {
        if (printerOptions_)
            printerOptions_();
        redraw();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

void EnvelopeFeedPanel::open(const EnvelopeFeedPicture::State& envelope) {
    state_ = envelope;
    // A stored far edge is not offered here; the panel starts from the near edge.
    if (config_.FeedPosition < 0 || config_.FeedPosition > 1)
        config_.FeedPosition = 0;
    // The side is reset to Front on every opening, whatever was stored.
    config_.FeedSide = 0;
    position_[std::size_t(config_.FeedPosition)]->setChecked(true);
    side_[0]->setChecked(true);
    // setChecked emits idToggled only when a button's state actually changes, so this call is what
    // draws the new envelope when the right buttons were already checked.
    redraw();
    show();
    position_[std::size_t(config_.FeedPosition)]->setFocus();
}

void EnvelopeFeedPanel::redraw() {
    state_.feedPosition = config_.FeedPosition;
    state_.feedSide = config_.FeedSide;
    picture_->setState(state_);
    advice_->setText(EnvelopeFeedPicture::advice(state_));
}
