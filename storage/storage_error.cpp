/*
 * Turns file and system failures into Portuguese messages, and stops a path that cannot hold a
 * campaign before it is opened. The helpers that explain a failure only return text, leaving the
 * throw to their caller; the check on the path's type throws StorageError itself. No state is
 * kept: the disk is asked again on each call, so an explanation describes the path as it is then,
 * not at the moment the operation failed.
 */
#include "storage/storage_error.hpp"

#include <cerrno>
#include <unistd.h>

namespace storage {

namespace fs = std::filesystem;

std::string quotedPath(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string systemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "sem permissão";
    case EROFS:
        return "o sistema de arquivos é somente leitura";
    case ENOSPC:
    case EDQUOT:
        return "não há espaço no disco";
    case EIO:
        return "erro de leitura ou gravação no disco";
    case ENOENT:
        return "o arquivo ou a pasta não existe";
    case ENOTDIR:
        return "uma parte do caminho não é uma pasta";
    case EISDIR:
        return "é uma pasta";
    case ENAMETOOLONG:
        return "o nome é longo demais";
    case ELOOP:
        return "há links simbólicos demais no caminho";
    case EMFILE:
    case ENFILE:
        return "há arquivos abertos demais";
    case ESPIPE:
    case ENXIO:
    case ENODEV:
        return "não é um arquivo comum";
    default:
        // The number stays in the text so that an error without a case here can still be
        // identified.
        return "erro do sistema " + std::to_string(error);
    }
}

void refuseUnlessRegularFile(const fs::path& path) {
    std::error_code error;
    // Symbolic links are followed, so a link to a regular file passes and a dangling one counts as
    // not found. The error_code overload reports failure through the type instead of throwing.
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return;
    case fs::file_type::directory:
        throw StorageError(quotedPath(path) +
                           " é uma pasta; a campanha é um arquivo (por exemplo " +
                           quotedPath(path / "campanha.sqlite") + ")");
    case fs::file_type::none:
        // The status itself could not be read: SQLite says why when it opens.
        return;
    default:
        throw StorageError(quotedPath(path) +
                           " não é um arquivo comum (é um dispositivo, um FIFO ou um socket); "
                           "a campanha é guardada num arquivo comum");
    }
}

std::string permissionProblem(const fs::path& path) {
    // A bare name such as "campanha.sqlite" has an empty parent, which the checks below could not
    // look up; "." stands for the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    const bool exists = fs::exists(path, error);
    // A recording makes its journal beside the file, so the folder must be
    // writable even when the file is.
    const bool folderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    // Tested first because a missing folder also makes the existence and access checks fail, and
    // would otherwise be reported as a lack of permission.
    if (!fs::is_directory(folder, error)) {
        return "Não foi possível abrir " + quotedPath(path) + ": a pasta " + quotedPath(folder) +
               " não existe";
    }
    if (!exists) {
        return "Não foi possível criar " + quotedPath(path) +
               ": sem permissão para gravar na pasta " + quotedPath(folder);
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return "Sem permissão para gravar " + quotedPath(path);
    }
    if (!folderWritable) {
        return "Sem permissão para gravar na pasta " + quotedPath(folder) + ", onde " +
               quotedPath(path) + " faz o diário de cada gravação";
    }
    // Both access checks passed although the caller met a refusal, so the message names just the
    // file.
    return "Sem permissão para gravar " + quotedPath(path);
}

} // namespace storage
