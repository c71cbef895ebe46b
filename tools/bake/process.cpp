/*
 * Runs a program with its output and errors sent to files in a scratch folder, waits for it to
 * end, and returns the output. The files are read before the folder disappears at the end of the
 * function.
 */
#include "bake/process.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "bake/files.h"

namespace kivo::bake {

std::string RunProgram(const std::vector<std::string>& command) {
  const std::string& program = command.at(0);
  std::vector<char*> arguments;
  // The pointers lead into the caller's strings, which outlive the call; the list must end in a
  // null pointer.
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  // Files, unlike pipes, cannot fill up while we wait.
  const ScratchFolder scratch;
  const auto output = scratch.Path() / "output";
  const auto errors = scratch.Path() / "errors";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that asks for input meets the end of file at once instead of waiting.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number rather than setting errno.
  if (failure != 0) throw std::system_error(failure, std::generic_category(), "cannot run " + program);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal may interrupt the wait without the child having ended, so that case waits again.
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "lost track of " + program);
  }
  // The exit code means something only after a normal exit; death by a signal counts as failure
  // too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("{} failed: {}", program, ReadBytes(errors)));
  }
  return ReadBytes(output);
}

}  // namespace kivo::bake
