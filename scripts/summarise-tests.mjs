// Prints one closing line over every suite's report: "Summary: N passed, N failed".
// A suite that left no report counts as one failure, so a runner that crashed cannot pass.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;

// CTest's JUnit reports: the host's tests, the same under ASan+UBSan, and the bounded fuzzers.
for (const name of ['ctest', 'ctest-sanitize', 'ctest-fuzz']) {
  const junit = join(dir, `${name}.xml`);
  if (!existsSync(junit)) {
    failed += 1;
    console.log(`${name}: no report`);
    continue;
  }
  const xml = readFileSync(junit, 'utf8');
  const suite = xml.match(/<testsuite\b[^>]*>/)?.[0] ?? '';
  const attr = (attribute) => Number(suite.match(new RegExp(`\\b${attribute}="(\\d+)"`))?.[1] ?? 0);
  const total = attr('tests');
  const bad = attr('failures') + attr('errors');
  const skip = attr('skipped') + attr('disabled');
  passed += total - bad - skip;
  failed += bad;
  skipped += skip;
  console.log(`${name}: ${total - bad - skip} passed, ${bad} failed`);
}

for (const name of ['unit', 'browser', 'app']) {
  const file = join(dir, `${name}.json`);
  if (!existsSync(file)) {
    failed += 1;
    console.log(`${name}: no report`);
    continue;
  }
  const r = JSON.parse(readFileSync(file, 'utf8'));
  const suiteErrors = (r.testResults ?? []).filter((t) => t.status === 'failed' && t.assertionResults.length === 0).length;
  passed += r.numPassedTests;
  failed += r.numFailedTests + suiteErrors;
  skipped += r.numPendingTests + (r.numTodoTests ?? 0);
  console.log(`${name}: ${r.numPassedTests} passed, ${r.numFailedTests + suiteErrors} failed`);
}

console.log(`Summary: ${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
