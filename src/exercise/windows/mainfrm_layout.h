#pragma once

// The exercise window's design, in 1/1440 inch on its 15360 × 11520 surface; the card area's
// panels and cells are in exercise/card_layout.h.
namespace tsubura::mainfrm {

constexpr int kWidth = 15360;
constexpr int kHeight = 11520;
constexpr int kStripHeight = 1695;

// The time bar on the status strip.
constexpr int kBarLeft = 180;
constexpr int kBarTop = 1440;
constexpr int kBarWidth = 14985;  // sShape5, standing for the time limit
constexpr int kBarHeight = 150;

// The typed answer and the wrong-answer texts sit below the lowest dot, so they never hide one.
constexpr int kAnswerRowTop = 8040;

}  // namespace tsubura::mainfrm
