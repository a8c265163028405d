import { Copy } from 'lucide-react';
import { useState } from 'react';
import { Button, Modal } from '../../ui/kit';
import type { DeviceCreated } from './types';

export interface DeviceTokenDialogProps {
  created: DeviceCreated;
  /** Closes the dialog; the screen forgets the token. */
  onClose: () => void;
}

/** The new kiosk's token, shown this once: closing the dialog forgets it. */
export function DeviceTokenDialog({ created, onClose }: DeviceTokenDialogProps) {
  const { device, deviceToken } = created;
  const [copyResult, setCopyResult] = useState<'copied' | 'failed' | null>(null);
  const copy = () => {
    // The clipboard may be refused (no permission, no secure context): the
    // token stays on screen to be selected and copied by hand.
    const copied = () => setCopyResult('copied');
    const failed = () => setCopyResult('failed');
    try {
      navigator.clipboard.writeText(deviceToken).then(copied, failed);
    } catch {
      failed();
    }
  };
  return (
    <Modal
      open
      onClose={onClose}
      title="Dispositivo creato"
      description="Copia il token nel kiosk. Non sarà più visibile dopo la chiusura."
      className="ui-dialog"
      footer={<Button onClick={onClose}>Ho copiato il token</Button>}
    >
      <p className="timeclock-token__device">
        {device.name} · {device.storeName}
      </p>
      <div className="timeclock-token">
        <code className="timeclock-token__value">{deviceToken}</code>
        <Button
          variant="secondary"
          size="icon"
          aria-label="Copia token"
          title="Copia token"
          onClick={copy}
        >
          <Copy size={16} aria-hidden="true" />
        </Button>
      </div>
      <p className="timeclock-token__result" role="status">
        {copyResult === 'copied' && 'Token copiato.'}
        {copyResult === 'failed' && 'Copia non riuscita: seleziona il token e copialo a mano.'}
      </p>
    </Modal>
  );
}
