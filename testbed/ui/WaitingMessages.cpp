// What waits in the queue while the program is busy: the user's input, the
// messages other programs send, paint; served by the program's turns
// (ServeWhileBusy) or by the modal loop once the handler has returned.
#include "testbed/ui/HeadlessToolkit.h"
#include "ui/Dialog.h"

namespace ui::headless {

void HeadlessToolkit::QueueInput(WindowHandle window, Action input) {
    m_queuedInput.push_back(QueuedInput{window, std::move(input)});
}

void HeadlessToolkit::QueueSent(WindowHandle window, const Message& message) {
    m_sentWaiting.push_back(m_sent.size());
    m_sent.push_back(SentRecord{window, message, std::nullopt, 0});
}

std::size_t HeadlessToolkit::ServeSent() {
    std::size_t served = 0;
    while (!m_sentWaiting.empty()) {
        SentRecord& waiting = m_sent[m_sentWaiting.front()];
        m_sentWaiting.pop_front();
        waiting.servedSeq = Next();
        // A window that has gone answers nothing, as SendMessage to it fails.
        Window* owner = nullptr;
        const bool exists = FindWindow(waiting.window) != nullptr ||
                            FindControlByHandle(waiting.window, &owner) != nullptr;
        const Message& message = waiting.message;
        waiting.answer = exists ? std::optional<std::intptr_t>(SendMessageA(
                                      waiting.window, message.id, message.wParam, message.lParam))
                                : std::nullopt;
        ++served;
    }
    return served;
}

void HeadlessToolkit::ServeWhileBusy() {
    RetrievalRecord turn;
    turn.seq = Next();
    turn.clockMs = m_clock ? m_clock() : 0;
    turn.inputDropped = m_queuedInput.size();
    for (QueuedInput& queued : m_queuedInput) {
        m_inputDropped.push_back(std::move(queued.input));
    }
    m_queuedInput.clear();
    turn.sentServed = ServeSent();
    std::vector<WindowHandle> invalid;
    invalid.swap(m_invalid);
    for (WindowHandle handle : invalid) {
        if (Window* window = FindWindow(handle)) {
            Deliver(*window, Message{wm::Paint, 0, 0});
            ++turn.paintsServed;
        }
    }
    m_retrievals.push_back(turn);
    if (m_whenServing) {
        m_whenServing(*this, m_retrievals.size() - 1);
    }
}

void HeadlessToolkit::RunQueued() {
    ServeSent();
    while (!m_queuedInput.empty()) {
        QueuedInput queued = std::move(m_queuedInput.front());
        m_queuedInput.pop_front();
        Window* window = FindWindow(queued.window);
        if (window == nullptr || window->ended) {
            continue;  // its dialog has gone: nothing to carry it out
        }
        m_inputCarriedOut.push_back(queued.input);
        Perform(*window, queued.input);
        ServeSent();
    }
}

}  // namespace ui::headless
