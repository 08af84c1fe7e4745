#pragma once

namespace dovra {

// What the user answered to a question: "Sí", "No", or "Cancelar", which its close box and Escape also
// answer.
enum class Answer { Yes, No, Cancel };

} // namespace dovra
