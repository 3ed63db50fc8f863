export interface SettingsRowProps {
  label: string;
  description: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
}

/** One setting: its title and explanation, and an on/off switch. */
export function SettingsRow({ label, description, checked, onChange }: SettingsRowProps) {
  return (
    <div className="settings-row">
      <div>
        <b>{label}</b>
        <small>{description}</small>
      </div>
      <button
        className={checked ? 'settings-switch on' : 'settings-switch'}
        role="switch"
        aria-checked={checked ? 'true' : 'false'}
        aria-label={label}
        onClick={() => onChange(!checked)}
      >
        <span />
      </button>
    </div>
  );
}
