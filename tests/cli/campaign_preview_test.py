#!/usr/bin/env python3
"""A preview records nothing: every recording command with --previa, accepted
or refused, on a campaign past its first kept checkpoint (so an undo is
decided on the journal's tail), leaves the file's bytes as they were, and on
a missing file makes none. Usage: campaign_preview_test.py CLI"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

ENTRIES = 300  # past the 256th entry, whose standing the file keeps for good


def campaign_json():
    entries = [{"numero": 1, "desfeita": False, "data": "2026-01-01", "nota": "",
                "tipo": "personagem", "nome": "Ana", "xp": 0},
               {"numero": 2, "desfeita": False, "data": "2026-01-01", "nota": "",
                "tipo": "personagem", "nome": "Bia", "xp": 1000}]
    for number in range(3, ENTRIES + 1):
        entries.append({"numero": number, "desfeita": False, "data": "2026-01-02", "nota": "",
                        "tipo": "premio", "para": ["Ana", "Bia"], "xp": 1})
    gained = ENTRIES - 2
    return json.dumps({"formato": "tallyforge-campanha", "versao": 1,
                       "personagens": [{"nome": "Ana", "xp": gained, "nivel": 1, "ativo": True},
                                       {"nome": "Bia", "xp": 1000 + gained, "nivel": 2,
                                        "ativo": True}],
                       "entradas": entries})


# Each command with --previa and the exit status it must give.
PREVIEWS = [
    (["personagem", "--nome=Cida", "--nivel=3"], 0),
    (["personagem", "--nome=Ana"], 1),
    (["retirar", "--nome=Bia", "--data=2026-02-01"], 0),
    (["encontro", "--oponentes=2:1", "--ausentes=Ana"], 0),
    (["encontro", "--oponentes=1", "--ausentes=Ana,Bia"], 1),
    (["premio", "--xp=500", "--nota=Tesouro"], 0),
    (["premio", "--xp="], 1),
    (["custo", "--nome=Bia", "--xp=10"], 0),
    (["custo", "--nome=Ana", "--xp=10000"], 1),
    (["perda-de-nivel", "--nome=Bia"], 0),
    (["perda-de-nivel", "--nome=Ana"], 1),
    (["desfazer", "--entrada=%d" % ENTRIES], 0),
    (["desfazer", "--entrada=3"], 0),
    (["desfazer", "--entrada=%d" % (ENTRIES + 1)], 1),
]


def run(cli, path, words):
    return subprocess.run([cli, "campanha", "--arquivo=" + path] + words,
                          capture_output=True, text=True)


def digest(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def main():
    cli = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        missing = os.path.join(folder, "nenhuma.sqlite")
        done = run(cli, missing, ["premio", "--xp=1", "--previa"])
        if done.returncode != 1 or os.path.exists(missing):
            problems.append("a preview on a missing file: status %d, made: %s"
                            % (done.returncode, os.path.exists(missing)))

        source = os.path.join(folder, "campanha.json")
        with open(source, "w", encoding="utf-8") as file:
            file.write(campaign_json())
        path = os.path.join(folder, "campanha.sqlite")
        imported = run(cli, path, ["importar", source])
        if imported.returncode != 0:
            sys.exit("import failed: " + imported.stderr)
        before = digest(path)
        for words, status in PREVIEWS:
            done = run(cli, path, words + ["--previa"])
            heading = done.stdout.startswith("Prévia (nada foi registrado):\n")
            if done.returncode != status or heading != (status == 0):
                problems.append("%s: status %d, output %r, error %r"
                                % (" ".join(words), done.returncode, done.stdout[:80],
                                   done.stderr.strip()))
            if digest(path) != before:
                problems.append("%s --previa changed the file" % " ".join(words))
                before = digest(path)
        # What the preview said is what recording then does.
        preview = run(cli, path, ["desfazer", "--entrada=3", "--previa"]).stdout
        recorded = run(cli, path, ["desfazer", "--entrada=3"]).stdout
        if preview.splitlines()[1:] != recorded.splitlines()[1:]:
            problems.append("preview %r, recorded %r" % (preview, recorded))
    if problems:
        sys.exit("\n".join(problems))
    print("%d previews recorded nothing" % len(PREVIEWS))


main()
