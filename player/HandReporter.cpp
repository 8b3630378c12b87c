/*
 * Draws a fixed number of cards into the hand and turns the hand's reports into log lines. Start
 * hooks OnReport to the hand and then starts the Draw task, which adds one card per interval; the
 * hand's reports come back to OnReport, which counts arrivals. OnDestroy takes the hook off again.
 */
#include "player/HandReporter.h"

#include <string>

#include "cards/CardLayoutItem.h"
#include "cards/CardListContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"

using GameMain::Runtime::CardListReport;
using GameMain::Runtime::CardListState;

namespace {
const char* StateName(CardListState state) {
    switch (state) {
        case CardListState::InitialDrawCard: return "InitialDrawCard";
        case CardListState::OpenCardList: return "OpenCardList";
        case CardListState::CloseCardList: return "CloseCardList";
        case CardListState::FinallyDisCard: return "FinallyDisCard";
    }
    // Reached only by a value outside the enumerators; with no default case a compiler can warn
    // when a new state is not handled.
    return "?";
}

const char* LeftAs(CardListReport::Reason reason) {
    switch (reason) {
        case CardListReport::Reason::Released: return "played";
        case CardListReport::Reason::Discarded: return "discarded";
        case CardListReport::Reason::Used: return "used";
    }
    return "?";
}

std::string CardName(const CardListReport& report) { return report.card ? report.card->GetGameObject()->Name() : "a card"; }
}  // namespace

void HandReporter::RegisterType() {
    eng::ComponentTypes::Register<HandReporter>("HandReporter")
        .Field("hand", &HandReporter::hand)
        .Field("drawCount", &HandReporter::drawCount)
        .Field("drawInterval", &HandReporter::drawInterval);
}

void HandReporter::Start() {
    // Without a hand neither the listener nor the task is set up, so m_Listener stays 0.
    if (!hand) {
        fw::Log::Error("HandReporter '{0}' has no hand to draw into.", GetGameObject()->Path());
        return;
    }
    // Registered before Draw starts, so that no report of the first card is missed. The lambda
    // holds this, which is why OnDestroy must remove it.
    m_Listener = hand->AddReportListener([this](const CardListReport& report) { OnReport(report); });
    StartTask(Draw());
}

void HandReporter::OnDestroy() {
    if (hand) hand->RemoveReportListener(m_Listener);
}

eng::Task HandReporter::Draw() {
    for (int i = 1; i <= drawCount; ++i) {
        // Checked again after each wait, since the hand may go away while the task sleeps.
        if (!hand) co_return;
        if (GameMain::Runtime::CardLayoutItem* card = hand->AddCardToList())
            card->GetGameObject()->SetName("Card " + std::to_string(i));
        // With the defaults the cards are added at about 0, 0.15, 0.30, 0.45 and 0.60 seconds.
        co_await eng::WaitGameSeconds(drawInterval);
    }
}

void HandReporter::OnReport(const CardListReport& report) {
    switch (report.kind) {
        case CardListReport::Kind::StateChanged:
            fw::Log::Info("Hand: state {0} -> {1}", StateName(report.from), StateName(report.to));
            break;
        case CardListReport::Kind::CardArrived:
            fw::Log::Info("Hand: {0} arrived in slot {1}", CardName(report), report.slot);
            // The count goes up even without a hand and never goes down, so the total is logged at
            // most once, at the fifth arrival with the default drawCount. The number logged is the
            // container's own, not m_Arrived.
            if (++m_Arrived == drawCount && hand && hand->cardListContainer)
                fw::Log::Info("Hand: {0} cards in the hand", hand->cardListContainer->Totalcount);
            break;
        case CardListReport::Kind::CardLeft:
            fw::Log::Info("Hand: {0} {1} from slot {2}", CardName(report), LeftAs(report.reason), report.slot);
            break;
    }
}
