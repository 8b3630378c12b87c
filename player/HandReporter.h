#pragma once
#include "cards/CardListManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Task.h"

// The demo's game layer for the card hand, which scripts can not reach: on Start it draws
// drawCount cards, drawInterval seconds of game time apart, names them "Card 1", "Card 2"...,
// and writes what the hand reports to the framework log ("Hand: ...").
class HandReporter : public eng::ScriptComponent {
public:
    eng::Ref<GameMain::Runtime::CardListManager> hand;
    int drawCount = 5;
    float drawInterval = 0.15f;

    // "HandReporter" for templates and scenes.
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Task Draw();
    void OnReport(const GameMain::Runtime::CardListReport& report);

    GameMain::Runtime::CardListManager::ReportListenerId m_Listener = 0;
    int m_Arrived = 0;
};
