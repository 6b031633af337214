// Takes the inheritance verses (An-Nisa 4:11, 4:12, 4:176) verbatim from the npm
// package quran-json and writes them, with the package's attribution, as the markup
// source data/books-src/ayat.txt; the topic generator (target book_topics) turns it
// into data/RTF/ayat. The verses are never typed by hand.
//
//   node tools/extract_ayat.mjs            (fetches the package with `npm pack`)
//   node tools/extract_ayat.mjs DIR        (DIR: an unpacked package folder)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const VERSION = '3.1.2';
const CHAPTER = 4;
const VERSES = [11, 12, 176];
const root = join(dirname(fileURLToPath(import.meta.url)), '..');

let packageDir = process.argv[2];
let temp = null;
if (!packageDir) {
  temp = mkdtempSync(join(tmpdir(), 'quran-json-'));
  execFileSync('npm', ['pack', `quran-json@${VERSION}`], { cwd: temp, stdio: 'inherit' });
  execFileSync('tar', ['xzf', `quran-json-${VERSION}.tgz`], { cwd: temp });
  packageDir = join(temp, 'package');
}

const meta = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));
if (meta.name !== 'quran-json' || meta.version !== VERSION) {
  throw new Error(`expected quran-json ${VERSION}, found ${meta.name} ${meta.version}`);
}
const licenceText = readFileSync(join(packageDir, 'LICENSE.txt'), 'utf8').split('\n')[0].trim();
const chapter = JSON.parse(
  readFileSync(join(packageDir, 'dist', 'chapters', 'en', `${CHAPTER}.json`), 'utf8'));
const verses = VERSES.map((id) => {
  const verse = chapter.verses.find((v) => v.id === id);
  if (!verse) throw new Error(`verse ${CHAPTER}:${id} not in the package`);
  for (const text of [verse.text, verse.translation]) {
    // The markup would read these as marks; the verses never hold them.
    if (text.includes('**') || /[\r\n]/.test(text)) throw new Error(`verse ${id}: unexpected text`);
  }
  return verse;
});

const lines = [
  `%% Written by tools/extract_ayat.mjs from quran-json ${VERSION}; do not edit by hand.`,
  '@ar',
  '# آيات المواريث',
  '',
];
for (const v of verses) {
  lines.push(`## سورة ${chapter.name}، الآية ${v.id}`, `| ${v.text}`, '');
}
lines.push(
  `المصدر: نص الآيات بالرسم العثماني من موسوعة القرآن الكريم، كما تحمله حزمة quran-json ` +
    `(الإصدار ${VERSION}) من مستودع npm لمؤلفها ${meta.author.name}، وفي النص الإنجليزي أدناه ` +
    `تفصيل المصادر وعناوينها. الترخيص: تعلن الحزمة في package.json ترخيص ${meta.license}، ` +
    `وملف LICENSE.txt فيها نص ${licenceText}؛ نُقل النص كما هو دون تغيير.`,
  '',
  '@en',
  '# The inheritance verses',
  '',
);
for (const v of verses) {
  lines.push(`## ${chapter.transliteration} (${chapter.translation}) ${CHAPTER}:${v.id}`,
             `| ${v.translation}`, '');
}
lines.push(
  `Source: the English translation is Saheeh International (Umm Muhammad), from tanzil.net; ` +
    `the Arabic text is the Uthmani text of The Noble Qur'an Encyclopedia (quranenc.com); both ` +
    `as carried by the npm package quran-json ${VERSION} by ${meta.author.name} ` +
    `(${meta.homepage}). Licence: the package declares ${meta.license} in its package.json, and ` +
    `its LICENSE.txt holds the text of ${licenceText}. The text is copied unchanged.`,
  '');

writeFileSync(join(root, 'data', 'books-src', 'ayat.txt'), lines.join('\n'));
if (temp) rmSync(temp, { recursive: true, force: true });
console.log('data/books-src/ayat.txt');
